#include "view_qt/start_state.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace view_qt {

Qt::WindowState requestedStartState() {
#ifdef _WIN32
    STARTUPINFOW info{};
    info.cb = sizeof(info);
    GetStartupInfoW(&info);
    // Without this flag wShowWindow carries no request, so it must not be read.
    if (info.dwFlags & STARTF_USESHOWWINDOW) {
        switch (info.wShowWindow) {
            case SW_MINIMIZE:
            case SW_SHOWMINIMIZED:
            case SW_SHOWMINNOACTIVE:
                return Qt::WindowMinimized;
            case SW_SHOWMAXIMIZED:
                return Qt::WindowMaximized;
            // Other commands, SW_HIDE included, end in the normal state.
            default:
                break;
        }
    }
#endif
    return Qt::WindowNoState;
}

}  // namespace view_qt
