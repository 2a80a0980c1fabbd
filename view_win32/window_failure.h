#pragma once

#include <windows.h>

namespace view_win32 {

// The window CreateWindowExW made, of the class `className`. Where the
// system made none, the program stops at once with a message that names the
// class and the system's error: every part of the view takes its windows
// for granted, and a null handle would only fail later, far from the cause.
HWND madeWindow(HWND made, const wchar_t* className);

}  // namespace view_win32
