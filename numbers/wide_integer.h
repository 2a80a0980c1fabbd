#pragma once

#include <cstdint>
#include <type_traits>

#include "numbers/contract.h"

// Unsigned 128-bit arithmetic in two 64-bit halves: the compiler's 128-bit
// integer only for the product, where it has one (32-bit targets have none),
// and the hardware's wide divide only on x86-64. Everything is constexpr, for
// constants made at compile time.
namespace numbers::detail {

// A 128-bit unsigned value, high * 2^64 + low.
struct Wide {
    std::uint64_t high;
    std::uint64_t low;
};

// The full product a * b in 32-bit pieces, for targets without a 128-bit
// integer.
constexpr Wide multiplyInHalves(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLow = a & 0xffffffffu;
    const std::uint64_t aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xffffffffu;
    const std::uint64_t bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xffffffffu) + (highLow & 0xffffffffu);
    return {aHigh * bHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xffffffffu)};
}

// The full product a * b: one multiplication where the compiler has a
// 128-bit integer (GCC and Clang on 64-bit targets). Besides the time, the
// smaller code keeps Extended's operator* small enough for the compiler to
// inline it, as the readings' M * 10 needs.
constexpr Wide multiplyWide(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    __extension__ using Product = unsigned __int128;
    const Product product = static_cast<Product>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    return multiplyInHalves(a, b);
#endif
}

// (high * 2^64 + low) / divisor for a divisor with its top bit set and
// high < divisor, so the quotient fits in 64 bits; by 32-bit digits
// (Knuth's algorithm D for two digits), on every target.
constexpr std::uint64_t divideInDigits(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                       std::uint64_t& remainder) {
    TAVOLIN_ASSERT(divisor >> 63 != 0 && high < divisor);
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t divisorHigh = divisor >> 32;
    const std::uint64_t divisorLow = divisor & 0xffffffffu;
    const std::uint64_t lowHigh = low >> 32;
    const std::uint64_t lowLow = low & 0xffffffffu;

    std::uint64_t q1 = high / divisorHigh;
    std::uint64_t rest = high - q1 * divisorHigh;
    while (q1 >= kBase || q1 * divisorLow > kBase * rest + lowHigh) {
        --q1;
        rest += divisorHigh;
        if (rest >= kBase) break;
    }
    const std::uint64_t middle = high * kBase + lowHigh - q1 * divisor;
    std::uint64_t q0 = middle / divisorHigh;
    rest = middle - q0 * divisorHigh;
    while (q0 >= kBase || q0 * divisorLow > kBase * rest + lowLow) {
        --q0;
        rest += divisorHigh;
        if (rest >= kBase) break;
    }
    remainder = middle * kBase + lowLow - q0 * divisor;
    return q1 * kBase + q0;
}

// x86-64 divides 128 by 64 bits in one instruction; GCC and Clang reach it
// only through assembly (their 128-bit division is a library call).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TAVOLIN_HARDWARE_DIVIDE_WIDE 1
#else
#define TAVOLIN_HARDWARE_DIVIDE_WIDE 0
#endif

// The same quotient and remainder as divideInDigits: by the hardware where
// it has the instruction, except at compile time.
constexpr std::uint64_t divideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                   std::uint64_t& remainder) {
    TAVOLIN_ASSERT(divisor >> 63 != 0 && high < divisor);
#if TAVOLIN_HARDWARE_DIVIDE_WIDE
    if (!std::is_constant_evaluated()) {
        // high < divisor: the quotient fits, and divq does not trap.
        std::uint64_t quotient;
        __asm__("divq %[divisor]"
                : "=a"(quotient), "=d"(remainder)
                : [divisor] "rm"(divisor), "a"(low), "d"(high)
                : "cc");
        return quotient;
    }
#endif
    return divideInDigits(high, low, divisor, remainder);
}

// A divisor with its top bit set and its reciprocal floor((2^128 - 1) / d) -
// 2^64, with which a division takes two multiplications and no hardware
// divide (Moeller and Granlund, "Improved division by invariant integers").
struct Reciprocal {
    std::uint64_t divisor;
    std::uint64_t inverse;
};

constexpr Reciprocal reciprocalOf(std::uint64_t divisor) {
    TAVOLIN_ASSERT(divisor >> 63 != 0);
    std::uint64_t remainder = 0;
    return {divisor, divideWide(~divisor, ~std::uint64_t{0}, divisor, remainder)};
}

// The same quotient and remainder as divideWide by reciprocal.divisor.
constexpr std::uint64_t divideWide(std::uint64_t high, std::uint64_t low,
                                   const Reciprocal& reciprocal, std::uint64_t& remainder) {
    TAVOLIN_ASSERT(high < reciprocal.divisor);
    const Wide product = multiplyWide(reciprocal.inverse, high);
    const std::uint64_t q0 = product.low + low;
    std::uint64_t q1 = product.high + high + 1 + (q0 < low ? 1 : 0);
    std::uint64_t r = low - q1 * reciprocal.divisor;
    if (r > q0) {
        --q1;
        r += reciprocal.divisor;
    }
    if (r >= reciprocal.divisor) {
        ++q1;
        r -= reciprocal.divisor;
    }
    remainder = r;
    return q1;
}

// Shifts value right by `distance` places, any distance, for a rounding at
// the boundary of its halves afterwards: the high half (a significand) moves
// down exactly, to 128 places, and what falls out beyond sets bit 0 of the
// low half, the sticky bit. The low half (the bits below the significand)
// lies wholly below the first bit of the new low half once anything moves,
// so only whether it is nonzero is kept, in the sticky bit too. Rounding the
// result (its low half's top bit worth one half of the high half's last
// place, the rest telling whether more was lost) gives what rounding the
// exact quotient gives.
constexpr void shiftRightJam(Wide& value, unsigned distance) {
    const auto sticky = [](std::uint64_t lost) -> std::uint64_t { return lost != 0 ? 1 : 0; };
    if (distance == 0) return;
    const std::uint64_t below = sticky(value.low);
    if (distance < 64) {
        value.low = (value.high << (64 - distance)) | below;
        value.high >>= distance;
        return;
    }
    if (distance == 64) {
        value.low = value.high | below;
    } else if (distance < 128) {
        value.low =
            (value.high >> (distance - 64)) | sticky(value.high << (128 - distance)) | below;
    } else {
        value.low = sticky(value.high) | below;
    }
    value.high = 0;
}

}  // namespace numbers::detail
