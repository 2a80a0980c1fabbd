#pragma once

#include <windows.h>

#include "toolkit/application.h"

namespace view_win32 {

// The fault report: the platform's message box with the stop icon and one OK
// button, modal to the whole application. `owner` may be null (a fault
// before the window exists).
void showFaultReport(HWND owner, const toolkit::FaultReport& report);

}  // namespace view_win32
