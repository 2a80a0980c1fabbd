#pragma once

// A thread whose x87 unit rounds to 53 bits, the way a Windows thread made by
// CreateThread starts: for the tests that the program computes nothing on
// the x87, and that the tests' own x87 references hold on such a thread.

#include <functional>

#if defined(_WIN32)
#include <windows.h>
#else
#include <thread>
#endif

#include "tests/support/extended_precision.h"

namespace testing_support {

#if defined(__i386__) || defined(__x86_64__)
inline constexpr bool kHasX87 = true;
#else
inline constexpr bool kHasX87 = false;
#endif

#if defined(_WIN32)
inline DWORD WINAPI runWork(LPVOID work) {
    (*static_cast<const std::function<void()>*>(work))();
    return 0;
}
#endif

// Runs work to its end on a new thread at 53-bit precision. On Windows the
// thread is the system's own, made by CreateThread; elsewhere the precision
// is set by hand. Only for targets with an x87 unit.
inline void runAt53Bits(const std::function<void()>& work) {
    const std::function<void()> body = [&work] {
#if defined(__i386__) || defined(__x86_64__)
        using P = ExtendedPrecision;
        P::setControlWord(
            static_cast<std::uint16_t>((P::controlWord() & ~P::kPrecisionMask) | P::kPrecision53));
#endif
        work();
    };
#if defined(_WIN32)
    HANDLE thread =
        CreateThread(nullptr, 0, runWork, const_cast<std::function<void()>*>(&body), 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
#else
    std::thread(body).join();
#endif
}

}  // namespace testing_support
