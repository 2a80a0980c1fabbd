// One wine start runs every test of the window. A watchdog ends the program
// with a failure when one test takes too long, instead of letting it hang.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "view_win32/window.h"

namespace {

std::atomic<long long> testStarted{0};
constexpr auto limit = std::chrono::seconds(60);

long long now() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

class Watch : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { testStarted = now(); }
    void OnTestEnd(const ::testing::TestInfo&) override { testStarted = 0; }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!view_win32::initialise(GetModuleHandleW(nullptr), 1)) {
        std::fprintf(stderr, "the window classes cannot be registered: error %lu\n",
                     GetLastError());
        return 1;
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watch);
    std::thread([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const long long started = testStarted;
            if (started != 0 &&
                now() - started > std::chrono::steady_clock::duration(limit).count()) {
                std::fprintf(stderr, "a test ran longer than %lld s: stopped\n",
                             static_cast<long long>(limit.count()));
                std::fflush(stderr);
                TerminateProcess(GetCurrentProcess(), 1);
            }
        }
    }).detach();
    return RUN_ALL_TESTS();
}
