// The Windows program: the window on the platform's own controls.
#include <windows.h>

#include <sddl.h>

#include "form/program.h"
#include "program_win32/running_mutex.h"
#include "view_win32/fault_report.h"
#include "view_win32/window.h"

namespace {
// The icon's number in the program's resources.
constexpr int iconResource = 1;

// Every running copy holds a handle to the mutex runningMutexName; the
// installer and the uninstaller look for it and ask for Tavolin to be closed
// before they replace or remove tavolin.exe (program_win32/CMakeLists.txt
// gives both the name). The program is installed for every user of the
// computer, so the name is in the global namespace: a copy that another user
// runs in another session (fast user switching, remote desktop) keeps
// tavolin.exe in use as well, and a Local\ name would hide it from the
// installer's session.
using program_win32::runningMutexName;

// Opens the mutex, creating it for the first copy. Every user may open it
// with SYNCHRONIZE, the one right asked for here, so all copies of all users
// share one mutex whoever created it; nobody else may change it. It is never
// locked: holding the handle is the mark, and a second copy starts as the
// first did. Without the mark (the name taken by an object of another kind)
// the program runs all the same. The handle stays open until the process
// ends and the system closes it, so the mark goes with the last of the
// program's code.
void holdRunningMark() {
    SECURITY_ATTRIBUTES attributes{};
    attributes.nLength = sizeof attributes;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:(A;;0x00100000;;;WD)", SDDL_REVISION_1, &attributes.lpSecurityDescriptor, nullptr))
        return;
    CreateMutexExW(&attributes, runningMutexName, 0, SYNCHRONIZE);
    LocalFree(attributes.lpSecurityDescriptor);
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    holdRunningMark();
    if (!view_win32::initialise(instance, iconResource)) {
        view_win32::reportStartFailure(GetLastError());
        return 1;
    }

    // Faults of start-up come before the window exists; they have no owner.
    view_win32::Window* window = nullptr;
    form::Program program([&window](const toolkit::FaultReport& report) {
        view_win32::showFaultReport(window != nullptr ? window->handle() : nullptr, report);
    });

    view_win32::Window shown(program.form(), instance);
    window = &shown;
    shown.showAsRequested(showCommand);
    return view_win32::runMessageLoop(shown);
}
