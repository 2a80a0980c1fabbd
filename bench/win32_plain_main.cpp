// The fair yardstick for the Windows program's start-up: the program's window
// at start made by hand (win32_plain_window), with the program's resources
// and manifest, started the way the program starts its own.
#include <windows.h>

#include "bench/win32_plain_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    plain_window::PlainWindow::registerClasses(instance);
    plain_window::PlainWindow window(instance, false);
    ShowWindow(window.handle(), showCommand);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window.handle(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
