#pragma once

#include <windows.h>

namespace view_win32 {

// The resolution of the monitor a window is on, as the system gives it to a
// program that follows each monitor's resolution; the screen's on systems
// older than that.
int dpiOf(HWND hwnd);

// The size of a top-level window whose client area is this large, with the
// frame the system draws for `dpi`.
SIZE frameFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);

}  // namespace view_win32
