#include "view_win32/fault_report.h"

#include "view_win32/text.h"

namespace view_win32 {

void showFaultReport(HWND owner, const toolkit::FaultReport& report) {
    const std::wstring text = widen(report.text);
    const std::wstring title = widen(report.title);
    // Task-modal: every window of the program takes no input while it shows.
    MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

}  // namespace view_win32
