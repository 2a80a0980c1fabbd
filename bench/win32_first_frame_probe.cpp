// Linked into a Windows program beside its own WinMain, this makes the
// program end right after its first frame: once a WM_PAINT has been handled
// and no window of the thread waits to be painted any more. Just before it
// ends, the program writes the QueryPerformanceCounter time of that moment to
// its standard output. The program itself is not changed: the probe hooks in
// while the program's static objects are made, before WinMain runs.
#include <windows.h>

#include <cstdio>

namespace {

// Posted after a paint: it comes back before any further WM_PAINT, once the
// paint it follows has been dispatched.
constexpr UINT markerMessage = WM_APP + 0x3f1;
HHOOK hook = nullptr;
bool markerPosted = false;

[[noreturn]] void announce() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%lld\n", now.QuadPart);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(length), &written, nullptr);
    // No teardown: what is measured ends with the first frame.
    TerminateProcess(GetCurrentProcess(), 0);
    ExitProcess(0);
}

LRESULT CALLBACK onMessage(int code, WPARAM removed, LPARAM data) {
    if (code == HC_ACTION && removed == PM_REMOVE) {
        const MSG& message = *reinterpret_cast<const MSG*>(data);
        if (message.message == WM_PAINT && !markerPosted) {
            markerPosted = true;
            PostThreadMessageW(GetCurrentThreadId(), markerMessage, 0, 0);
        } else if (message.message == markerMessage && message.hwnd == nullptr) {
            markerPosted = false;
            if (!(HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT)) announce();
        }
    }
    return CallNextHookEx(hook, code, removed, data);
}

struct Install {
    Install() { hook = SetWindowsHookExW(WH_GETMESSAGE, onMessage, nullptr, GetCurrentThreadId()); }
} install;

}  // namespace
