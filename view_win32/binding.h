#pragma once

#include <windows.h>

#include <string>

#include "toolkit/control.h"
#include "view_support/binding.h"
#include "view_support/settler.h"
#include "view_win32/metrics.h"

namespace view_win32 {

using view_support::act;

// While the view writes into its own controls, the notifications they send
// are not the user's.
class Writing {
public:
    bool active() const { return depth_ > 0; }

    class Scope {
    public:
        explicit Scope(Writing& writing) : writing_(writing) { ++writing_.depth_; }
        ~Scope() { --writing_.depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Writing& writing_;
    };

private:
    int depth_ = 0;
};

// A user action from the view's side, from its start to the screen settled.
// While one runs, the settle at its end shows what the controls collected,
// and the platform's keyboard focus is asked once: each question is a round
// trip to the window system. What the view does that may move the focus
// makes it ask again.
class Action {
public:
    void begin(HWND focus) {
        running_ = true;
        focus_ = focus;
        known_ = true;
    }
    void end() {
        running_ = false;
        known_ = false;
    }
    bool running() const { return running_; }

    HWND focus() {
        if (!known_) {
            focus_ = GetFocus();
            known_ = running_;
        }
        return focus_;
    }
    void focusMayMove() { known_ = false; }
    void focusMovedTo(HWND hwnd) {
        focus_ = hwnd;
        known_ = running_;
    }

private:
    bool running_ = false;
    bool known_ = false;
    HWND focus_ = nullptr;
};

// Where a binding makes its native control, and what it shares with the
// other bindings of its window.
struct Site {
    HINSTANCE instance;
    // The page or the window the native control is a child of.
    HWND container;
    int id;
    const Metrics& metrics;
    view_support::Settler& settler;
    Writing& writing;
    Action& action;
};

// A native control that shows one control of the model: it makes the native
// window, places it, shows what the model changed and hands what the user
// does to the model.
class Binding : public view_support::Binding {
public:
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    toolkit::TControl& control() const { return control_; }
    virtual HWND handle() const = 0;

    // Puts the native control at its control's place.
    virtual void place(const Metrics& metrics);
    // Takes the font of new metrics; the window places the controls after.
    virtual void useMetrics(const Metrics& metrics);
    // The native window enabled or disabled, as the platform greys it.
    void syncEnabled(bool enabled) final;
    // Shows what the control changed.
    void sync(toolkit::Change) override {}
    // A notification of the native control: a WM_COMMAND's code, a WM_NOTIFY's.
    virtual void command(int) {}
    virtual void notify(UINT) {}
    // The brush the platform paints the control's background with when it
    // asks its parent (WM_CTLCOLORSTATIC), or nullptr for the window's own.
    virtual HBRUSH background(HDC) const { return nullptr; }
    // The focus came by a key of the window's rules: Tab, Shift+Tab, or the
    // Ctrl+Tab that showed the control's page.
    virtual void tabbedInto() {}

protected:
    explicit Binding(toolkit::TControl& control) : control_(control) {}

private:
    toolkit::TControl& control_;
};

// The place of a control in its page or the window, in pixels; a group box
// holds its controls without being their window.
RECT boundsOf(const toolkit::TControl& control, const Metrics& metrics);

// A binding whose native control is of one of the platform's classes.
class NativeControl : public Binding {
public:
    HWND handle() const override { return hwnd_; }

protected:
    NativeControl(toolkit::TControl& control, const Site& site)
        : Binding(control), settler_(site.settler), writing_(site.writing), action_(site.action) {}

    // Makes the native control at its control's place, in the window's font.
    void create(const Site& site, const wchar_t* type, DWORD style, DWORD exStyle,
                const std::wstring& text);
    // A child window on show, disabled when its control is.
    DWORD childStyle() const;

    view_support::Settler& settler_;
    Writing& writing_;
    Action& action_;
    HWND hwnd_ = nullptr;
};

}  // namespace view_win32
