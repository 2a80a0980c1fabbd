#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <ostream>

#include "numbers/extended.h"

// Helpers for tests of Extended values on every processor.
namespace numbers {

// gtest shows an Extended by its bits and, roughly, its value.
inline void PrintTo(const Extended& x, std::ostream* os) {
    const std::ios::fmtflags flags = os->flags();
    *os << std::hex << x.signAndExponent() << ':' << x.significand() << std::dec << " ("
        << nearestDouble(x) << ')';
    os->flags(flags);
}

namespace testing {

inline ::testing::AssertionResult sameBits(Extended got, Extended expected) {
    if (got.signAndExponent() == expected.signAndExponent() &&
        got.significand() == expected.significand()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(got) << " instead of " << ::testing::PrintToString(expected);
}

// The next value away from zero, and towards it, of a finite value; both
// signs of zero step to the smallest positive denormal.
inline Extended nextAwayFromZero(Extended x) {
    std::uint64_t significand = x.significand() + 1;
    int exponent = x.biasedExponent();
    if (significand == 0) {
        significand = Extended::kIntegerBit;
        ++exponent;
    } else if (exponent == 0 && significand == Extended::kIntegerBit) {
        exponent = 1;
    }
    const std::uint16_t sign = isZero(x) ? 0 : x.signAndExponent() & Extended::kSignBit;
    return Extended::fromBits(static_cast<std::uint16_t>(sign | exponent), significand);
}

inline Extended nextTowardZero(Extended x) {
    std::uint64_t significand = x.significand();
    int exponent = x.biasedExponent();
    if (significand == Extended::kIntegerBit && exponent > 1) {
        significand = ~std::uint64_t{0};
        --exponent;
    } else {
        --significand;
        if (exponent == 1 && significand < Extended::kIntegerBit) exponent = 0;
    }
    return Extended::fromBits(
        static_cast<std::uint16_t>((x.signAndExponent() & Extended::kSignBit) | exponent),
        significand);
}

// The neighbours by value, as std::nextafter towards +-infinity.
inline Extended above(Extended x) {
    return signBit(x) && !isZero(x) ? nextTowardZero(x) : nextAwayFromZero(x);
}
inline Extended below(Extended x) {
    return signBit(x) || isZero(x) ? -nextAwayFromZero(abs(x)) : nextTowardZero(x);
}

}  // namespace testing
}  // namespace numbers
