/*
 * A background thread polls the GUI thread's windows for a visible dialog and gives a newly found
 * one to the next queued handler, or records its title and posts OK when none is queued. The mutex
 * guards both lists.
 */
#include "tests/view_win32/modal_guard.h"

#include <chrono>

#include "tests/view_win32/desktop.h"

namespace {

// The class of the platform's dialog boxes, message boxes among them.
constexpr wchar_t dialogClass[] = L"#32770";

BOOL CALLBACK findBox(HWND hwnd, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    if (lstrcmpW(name, dialogClass) == 0 && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

// The members declared before thread_ are constructed by the time watch() starts to use them.
ModalGuard::ModalGuard(DWORD guiThread) : guiThread_(guiThread), thread_([this] { watch(); }) {}

ModalGuard::~ModalGuard() {
    stop_ = true;
    thread_.join();
}

void ModalGuard::expect(Handler handler) {
    const std::lock_guard lock(mutex_);
    expected_.push_back(std::move(handler));
}

bool ModalGuard::allSeen() {
    const std::lock_guard lock(mutex_);
    return expected_.empty();
}

std::vector<std::wstring> ModalGuard::unexpected() {
    const std::lock_guard lock(mutex_);
    return unexpected_;
}

void ModalGuard::watch() {
    HWND handled = nullptr;
    while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        HWND box = nullptr;
        EnumThreadWindows(guiThread_, &findBox, reinterpret_cast<LPARAM>(&box));
        // A box stays handled while polls still find it; after a poll without one, even a reused
        // handle counts as new.
        if (box == nullptr) handled = nullptr;
        if (box == nullptr || box == handled) continue;
        handled = box;
        Handler handler;
        {
            const std::lock_guard lock(mutex_);
            if (!expected_.empty()) {
                // Taken out before it runs, so allSeen() can be true while the last handler is
                // still working.
                handler = std::move(expected_.front());
                expected_.pop_front();
            } else {
                unexpected_.push_back(desktop::text(box));
            }
        }
        if (handler)
            handler(box);
        else
            PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
}
