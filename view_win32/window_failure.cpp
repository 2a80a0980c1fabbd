#include "view_win32/window_failure.h"

#include <cstdlib>
#include <string>

namespace view_win32 {

HWND madeWindow(HWND made, const wchar_t* className) {
    if (made != nullptr) return made;
    const DWORD error = GetLastError();
    const std::wstring text = L"Tavolin cannot go on: Windows made no window of the class " +
                              std::wstring(className) + L" (error " + std::to_wstring(error) +
                              L").";
    // Shows the text and ends the process; nothing of the view runs on.
    FatalAppExitW(0, text.c_str());
    std::abort();
}

}  // namespace view_win32
