#pragma once

#include <cstdint>

namespace testing_support {

// The x87 unit rounds every result to the precision its control word sets.
// The program computes nothing on it, but the tests that take the x87 as
// their reference (long double results) need all 64 bits of significand,
// and a Windows thread starts at 53: mingw-w64's start-up sets 64 for main
// and for the threads of its own library, not for a thread made by
// CreateThread.
//
// ExtendedPrecision sets 64 bits for its lifetime where the thread runs at
// fewer, and gives the thread its own control word back at the end. Where the
// precision is right already it costs one store of the control word. Targets
// without an x87 unit have nothing to set.
class ExtendedPrecision {
public:
#if defined(__i386__) || defined(__x86_64__)
    ExtendedPrecision() noexcept : saved_(controlWord()) {
        if ((saved_ & kPrecisionMask) != kPrecision64) setControlWord(saved_ | kPrecision64);
    }
    ~ExtendedPrecision() {
        if ((saved_ & kPrecisionMask) != kPrecision64) setControlWord(saved_);
    }

    // The precision control field (bits 8 and 9) of the control word.
    static constexpr std::uint16_t kPrecisionMask = 0x300;
    static constexpr std::uint16_t kPrecision53 = 0x200;
    static constexpr std::uint16_t kPrecision64 = 0x300;

    static std::uint16_t controlWord() noexcept {
        std::uint16_t word;
        __asm__ volatile("fnstcw %0" : "=m"(word)::"memory");
        return word;
    }
    static void setControlWord(std::uint16_t word) noexcept {
        __asm__ volatile("fldcw %0" ::"m"(word) : "memory");
    }

private:
    std::uint16_t saved_;
#else
    ExtendedPrecision() noexcept {}
#endif

public:
    ExtendedPrecision(const ExtendedPrecision&) = delete;
    ExtendedPrecision& operator=(const ExtendedPrecision&) = delete;
};

}  // namespace testing_support
