#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/toolkit.h"
#include "view_support/design.h"
#include "view_support/settler.h"
#include "view_support/unbuilt_pages.h"
#include "view_win32/assistive_names.h"
#include "view_win32/metrics.h"

namespace view_win32 {

class Grid;

// Once per program, before the first window: the common controls and the
// window classes. `iconResource` names the program's icon, or 0 for none.
void initialise(HINSTANCE instance, int iconResource = 0);

// The window of a form: one native control per control of the model, at the
// control's place, each kept in step with its control. It knows no control
// by name: all it shows comes from the form. The form's first showing runs
// as the window first becomes visible, before anything of it is drawn. The
// controls of a page other than the one on show get their windows when the
// page is first shown, from the state their controls have then. The
// keyboard focus is the form's: the window maps its keys to the form's rules
// and puts the platform's focus where the form says.
class Window : private toolkit::ControlObserver, private view_support::Settler {
public:
    Window(toolkit::TForm& form, HINSTANCE instance);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND handle() const { return hwnd_; }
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
    friend void initialise(HINSTANCE instance, int iconResource);
    struct Native;

    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK pageProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void controlChanged(toolkit::TControl& control, toolkit::Change change) override;

    void build(toolkit::TControl& parent, HWND container);
    Native& make(toolkit::TControl& control, HWND container);
    bool buildPage(const toolkit::TTabSheet& sheet);
    void place(Native& native);
    void placeAll();
    void rescale(int dpi, const RECT* suggested);
    void fitClientArea();
    RECT bounds(const toolkit::TControl& control) const;

    void command(Native& native, int code);
    void showModelText(Native& native);
    void showChecked(Native& native);
    void showPages(const toolkit::TPageControl& pageControl);
    void showFocus();
    void selectFocusedText();
    void firstShowing();
    void nameFields();

    toolkit::TForm& form_;
    const view_support::Design design_;
    HINSTANCE instance_;
    HWND hwnd_ = nullptr;
    std::unique_ptr<Metrics> owned_;
    const Metrics* metrics_ = nullptr;
    std::vector<std::unique_ptr<Native>> natives_;
    std::unordered_map<const toolkit::TControl*, Native*> byControl_;
    std::unordered_map<HWND, Native*> byHandle_;
    std::vector<Grid*> grids_;
    view_support::UnbuiltPages unbuilt_;
    // While the view writes into its own controls, their notifications are
    // not the user's.
    int updating_ = 0;
    // A pick in the list of a combo box already reached the model since it
    // was dropped down.
    bool picked_ = false;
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
