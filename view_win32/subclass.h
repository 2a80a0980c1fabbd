#pragma once

#include <windows.h>

#include <commctrl.h>

namespace view_win32 {

// A procedure put in front of a native control's own, for as long as both
// the object and the window live: `onMessage` sees each message first and
// hands on what it does not take with `passOn`. Several can sit on one
// window, each keyed by its object.
class Subclass {
public:
    Subclass(const Subclass&) = delete;
    Subclass& operator=(const Subclass&) = delete;

protected:
    Subclass() = default;
    ~Subclass() { detach(); }

    void attach(HWND hwnd) {
        detach();
        hwnd_ = hwnd;
        SetWindowSubclass(hwnd_, &procedure, key(), reinterpret_cast<DWORD_PTR>(this));
    }
    void detach() {
        if (hwnd_ != nullptr) RemoveWindowSubclass(hwnd_, &procedure, key());
        hwnd_ = nullptr;
    }
    // The window, or nullptr before `attach` and once it is destroyed.
    HWND hooked() const { return hwnd_; }

    virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The window is being destroyed; the object lets go of it after this.
    virtual void windowGone() {}
    LRESULT passOn(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefSubclassProc(hwnd_, message, wParam, lParam);
    }

private:
    UINT_PTR key() const { return reinterpret_cast<UINT_PTR>(this); }

    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR key, DWORD_PTR data) {
        auto* self = reinterpret_cast<Subclass*>(data);
        if (message == WM_NCDESTROY) {
            RemoveWindowSubclass(hwnd, &procedure, key);
            self->windowGone();
            self->hwnd_ = nullptr;
            return DefSubclassProc(hwnd, message, wParam, lParam);
        }
        return self->onMessage(message, wParam, lParam);
    }

    HWND hwnd_ = nullptr;
};

}  // namespace view_win32
