#pragma once

// Watches, from a thread of its own, for message boxes of the window's
// thread while a test runs, so that none can hang it. A box the test
// expects goes to the test's handler, which must close it; any other is a
// failure and is closed. What the handlers find is read by the test once
// its actions are done.

#include <windows.h>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ModalGuard {
public:
    // Runs on the guard's thread with the box on the screen.
    using Handler = std::function<void(HWND box)>;

    explicit ModalGuard(DWORD guiThread);
    ~ModalGuard();
    ModalGuard(const ModalGuard&) = delete;
    ModalGuard& operator=(const ModalGuard&) = delete;

    // The next boxes, one handler each in order.
    void expect(Handler handler);
    bool allSeen();
    // The titles of boxes no handler expected.
    std::vector<std::wstring> unexpected();

private:
    void watch();

    DWORD guiThread_;
    std::mutex mutex_;
    std::deque<Handler> expected_;
    std::vector<std::wstring> unexpected_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
