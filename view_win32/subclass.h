#pragma once

#include <windows.h>

namespace view_win32 {

// A procedure put in front of a native control's own, for as long as both
// the object and the window live: `onMessage` sees each message first and
// hands on what it does not take with `passOn`. Several can sit on one
// window, the one attached last first.
//
// The window's procedure is replaced once, whatever the number of objects on
// it, and the objects are found in the process's own table: comctl32's
// SetWindowSubclass reads a window property at every step of its chain,
// which under wine is a round trip to its server for every message and every
// object it passes. That table is the view's one process-wide state: the
// procedure the platform calls gets only the window's handle, and the table
// is how it finds the objects on that window.
class Subclass {
public:
    Subclass(const Subclass&) = delete;
    Subclass& operator=(const Subclass&) = delete;

protected:
    Subclass() = default;
    ~Subclass() { detach(); }

    void attach(HWND hwnd);
    void detach();
    // The window, or nullptr before `attach` and once it is destroyed.
    HWND hooked() const { return hwnd_; }

    virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The window is being destroyed; the object lets go of it after this.
    virtual void windowGone() {}
    LRESULT passOn(UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend class SubclassChain;
    HWND hwnd_ = nullptr;
};

}  // namespace view_win32
