// The Windows program: the window on the platform's own controls.
#include <windows.h>

#include "form/program.h"
#include "view_win32/fault_report.h"
#include "view_win32/window.h"

namespace {
// The icon's number in the program's resources.
constexpr int iconResource = 1;
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    view_win32::initialise(instance, iconResource);

    // Faults of start-up come before the window exists; they have no owner.
    view_win32::Window* window = nullptr;
    Program program([&window](const toolkit::FaultReport& report) {
        view_win32::showFaultReport(window != nullptr ? window->handle() : nullptr, report);
    });

    view_win32::Window shown(program.form(), instance);
    window = &shown;
    shown.showAsRequested(showCommand);
    return view_win32::runMessageLoop(shown);
}
