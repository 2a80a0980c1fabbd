/*
 * Answers resolution and frame size questions with the per-monitor functions of user32 where they
 * exist, and with the older system-wide calls otherwise. Each lookup runs once and its result,
 * null included, is kept in a static.
 */
#include "view_win32/dpi.h"

namespace view_win32 {

namespace {

// The functions of newer systems, looked up so that older ones still start.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

template <class Function>
Function user32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 == nullptr
               ? nullptr
               : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

}  // namespace

int dpiOf(HWND hwnd) {
    static const auto getDpiForWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow != nullptr) {
        const UINT dpi = getDpiForWindow(hwnd);
        // Zero means the window was not valid; the screen's resolution is used then.
        if (dpi > 0) return static_cast<int>(dpi);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

SIZE frameFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi) {
    static const auto adjustForDpi =
        user32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, clientWidth, clientHeight};
    if (adjustForDpi != nullptr)
        adjustForDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi));
    else
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    // The rectangle grows outwards from 0, so its left and top turn negative: 400 wide with 8
    // pixel sides runs from -8 to 408, giving 416.
    return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace view_win32
