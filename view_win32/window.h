#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "toolkit/toolkit.h"
#include "view_support/design.h"
#include "view_support/settler.h"
#include "view_support/view_tree.h"
#include "view_win32/assistive_names.h"
#include "view_win32/binding.h"
#include "view_win32/metrics.h"
#include "view_win32/native_window.h"

namespace view_win32 {

class Grid;
class Page;

// Once per program, before the first window: the common controls and the
// window classes. `iconResource` names the program's icon, or 0 for none.
// False when a window class cannot be registered, with the platform's error
// for GetLastError: no window can be made then.
[[nodiscard]] bool initialise(HINSTANCE instance, int iconResource = 0);

// Tells the user that the program cannot start for the platform's `error`,
// in a message box without an owner.
void reportStartFailure(DWORD error);

// The window of a form: one binding, with its native control, per control of
// the model, at the control's place, each kept in step with its control. It
// knows no control by name: all it shows comes from the form. The form's
// first showing runs as the window first becomes visible, before anything of
// it is drawn. The controls of a page other than the one on show get their
// windows when the page is first shown, from the state their controls have
// then. The keyboard focus is the form's: the window maps its keys to the
// form's rules and puts the platform's focus where the form says.
class Window : public NativeWindow<Window>,
               private toolkit::ControlObserver,
               private view_support::Settler,
               private view_support::BindingFactory<Binding> {
public:
    Window(toolkit::TForm& form, HINSTANCE instance);
    ~Window();

    toolkit::TForm& form() const { return form_; }
    const Metrics& metrics() const { return *metrics_; }

    // The native window of a control, or nullptr for the form itself. For a
    // control on a page not yet shown, the page's controls are made first.
    HWND handleFor(const toolkit::TControl& control);
    // The control a native window shows, or nullptr.
    const toolkit::TControl* controlFor(HWND hwnd) const;
    // What assistive tools read for a field: its name and its description.
    std::wstring accessibleName(const toolkit::TControl& control) const;
    std::wstring accessibleDescription(const toolkit::TControl& control) const;
    // Whether a text field marked its text as cut, at its end, when it last
    // painted; false for any other control.
    bool markedCut(const toolkit::TControl& control);

    // Shows the window as the program was asked to start (the show command
    // of WinMain). Minimised, the form's first showing waits until the user
    // restores the window; maximised, the controls keep their places.
    void showAsRequested(int showCommand);

    // The window's keyboard handling for a message of the loop, before it is
    // dispatched: Tab, Shift+Tab, Ctrl+Tab, Ctrl+Shift+Tab and the arrows go
    // to the form's rules. True when it was handled.
    bool translate(MSG& message);

    void reportFocus() override;
    void settle() override;

private:
    friend bool initialise(HINSTANCE instance, int iconResource);
    friend class NativeWindow<Window>;
    static constexpr wchar_t className[] = L"TavolinForm";
    static bool registerClass(HINSTANCE instance, int iconResource);
    // The form runs on the dialog manager's default procedure.
    static LRESULT CALLBACK defaultProcedure(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
        return DefDlgProcW(hwnd, message, wParam, lParam);
    }
    // The window's messages, one handler per family; nothing for the dialog
    // manager's default.
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onCommand(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onNotify(LPARAM lParam);
    std::optional<LRESULT> onControlColour(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onShowing(UINT message, WPARAM wParam);
    std::optional<LRESULT> onFocus(UINT message, WPARAM wParam);
    std::optional<LRESULT> onDpiChanged(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onTimer(WPARAM wParam);
    std::optional<LRESULT> onLifetime(UINT message);
    void controlChanged(toolkit::TControl& control, toolkit::Change change) override;
    // The form learns where the platform's focus is.
    void takePlatformFocus(HWND focus);
    // A text of a control on a page not on show waits for the page; true
    // when this one does.
    bool holdText(const toolkit::TControl& control);
    // The texts held back while a page was not on show, as it is shown.
    void writeHeldTexts(const toolkit::TTabSheet& sheet);
    Binding* bindingOf(HWND hwnd) const;
    // The binding of a control, its page's controls made first; nullptr for the form.
    Binding* bindingFor(const toolkit::TControl& control);

    Binding* make(toolkit::TControl& control) override;
    std::vector<toolkit::TControl*> buildOrder(const toolkit::TControl& parent) override;
    bool makesAfterContents(const toolkit::TControl& control) const override;
    void pagesMade(toolkit::TPageControl& pageControl, Binding& binding) override;
    void buildAround(const toolkit::TControl& root,
                     const std::function<void()>& makeControls) override;
    void settleFocus() override;
    // The native window the native control of a control is a child of.
    HWND containerOf(const toolkit::TControl& control) const;
    std::unique_ptr<Binding> makeBinding(toolkit::TControl& control, const Site& site);
    // A page about to be shown: its controls made, or its held texts written.
    void buildPage(const toolkit::TTabSheet& sheet);
    void nameFields();

    void rescale(int dpi, const RECT* suggested);
    void fitClientArea();
    void placeAll();

    void showFocus();
    void firstShowing();

    toolkit::TForm& form_;
    const view_support::Design design_;
    HINSTANCE instance_;
    std::unique_ptr<Metrics> metrics_;
    // In the order they were made: a control's id is its place here.
    std::vector<std::unique_ptr<Binding>> bindings_;
    view_support::ViewTree<Binding> tree_{*this};
    std::unordered_map<HWND, Binding*> byHandle_;
    std::vector<Grid*> grids_;
    std::unordered_map<HWND, Page*> pages_;
    // The page each control on a page lies on.
    std::unordered_map<const Binding*, Page*> pageOf_;
    std::unordered_set<Binding*> heldTexts_;
    Writing writing_;
    Action action_;
    AssistiveNames names_;
    // The fields made so far have their names for assistive tools.
    bool named_ = false;
    bool startMinimised_ = false;
    bool shown_ = false;
    // The platform's focus follows the form's once the window is up.
    bool followFocus_ = false;
};

// Runs the message loop until the window is closed; returns the exit code, 0.
int runMessageLoop(Window& window);

}  // namespace view_win32
