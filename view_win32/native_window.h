#pragma once

#include <windows.h>

#include "view_win32/window_failure.h"

namespace view_win32 {

// A window of one of the view's own classes, tied to the object that handles
// its messages: from WM_NCCREATE on, `Derived::onMessage` gets them; before
// that, and once the object has let go of the window or the window is gone,
// `Derived::defaultProcedure` does. `Derived::className` names the class.
// `Derived` inherits publicly and befriends this class.
template <class Derived>
class NativeWindow {
public:
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    // The window, or nullptr before it is made and once it is destroyed.
    HWND handle() const { return hwnd_; }

protected:
    NativeWindow() = default;
    ~NativeWindow() { destroy(); }

    // The class with its procedure, for `Derived` to complete and register.
    static WNDCLASSEXW windowClass(HINSTANCE instance) {
        WNDCLASSEXW type{};
        type.cbSize = sizeof(type);
        type.lpfnWndProc = &procedure;
        type.hInstance = instance;
        type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        type.lpszClassName = Derived::className;
        return type;
    }

    // Makes the window; the program stops with a message where it cannot.
    void create(DWORD exStyle, const wchar_t* caption, DWORD style, int x, int y, int width,
                int height, HWND parent, HMENU menu, HINSTANCE instance) {
        madeWindow(CreateWindowExW(exStyle, Derived::className, caption, style, x, y, width, height,
                                   parent, menu, instance, static_cast<Derived*>(this)),
                   Derived::className);
    }

    // Lets go of the window and destroys it; its last messages go to the
    // default procedure.
    void destroy() {
        HWND hwnd = hwnd_;
        if (hwnd == nullptr) return;
        hwnd_ = nullptr;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        DestroyWindow(hwnd);
    }

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            auto* self = static_cast<Derived*>(create->lpCreateParams);
            self->hwnd_ = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        auto* self = reinterpret_cast<Derived*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self == nullptr) return Derived::defaultProcedure(hwnd, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            // Destroyed with its parent: the object outlives the window.
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            self->hwnd_ = nullptr;
            return Derived::defaultProcedure(hwnd, message, wParam, lParam);
        }
        return self->onMessage(message, wParam, lParam);
    }

    HWND hwnd_ = nullptr;
};

}  // namespace view_win32
