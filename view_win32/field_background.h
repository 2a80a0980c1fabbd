#pragma once

#include <windows.h>

namespace view_win32 {

// The colours an edit window paints its text area with, as its parent gives
// them to it: set as `dc`'s text and background colours, the brush returned.
HBRUSH fieldBackground(HWND edit, HDC dc);

}  // namespace view_win32
