#pragma once

#include <bit>
#include <cstdint>

#include "numbers/extended.h"
#include "numbers/powers_of_ten.h"

// The decimal exponent of an extended value, computed exactly.
// Internal to the numbers library; the tests use it directly.
namespace numbers::detail {

// A finite extended value as significand * 2^exponent, exactly.
struct BinaryParts {
    std::uint64_t significand;
    int exponent;
};

constexpr BinaryParts binaryParts(Extended value) {
    // A biased exponent of 0 means a denormal, of the same scale as 1.
    const int biased = value.biasedExponent();
    return {value.significand(), (biased == 0 ? 1 : biased) - Extended::kBias - 63};
}

// Exact test of significand * 2^exponent >= 10^n, by big integers; slow, so
// only for values next to a power of ten.
bool atLeastPowerOfTen(BinaryParts magnitude, int n);

// floor(b * log10(2)) for |b| <= 16445. The constant is log10(2) * 2^32
// rounded down; its error stays below 2e-6 over that range, while b * log10(2)
// never comes closer than 2.7e-5 to an integer there (b != 0).
inline int floorLog10OfPowerOfTwo(int b) {
    return static_cast<int>((static_cast<std::int64_t>(b) * 1292913986) >> 32);
}

inline constexpr std::uint64_t kTenTo18 = 1000000000000000000u;

// floor(x) for a finite x in [1, 2^64).
constexpr std::uint64_t integerPart(Extended x) {
    return x.significand() >> (Extended::kBias + 63 - x.biasedExponent());
}

// For a nonzero finite value (denormals included) of magnitude |value|: sets
// exponent to the exact decimal exponent e, 10^(e-1) <= |value| < 10^e, and
// returns scaleByPowerOfTen(|value|, 18 - e), nominally in [10^17, 10^18),
// though rounding may carry it to 10^18.
inline Extended scaleToEighteenDigits(Extended value, int& exponent) {
    const BinaryParts parts = binaryParts(value);
    const Extended magnitude = abs(value);
    const int floorLog2 = 63 - std::countl_zero(parts.significand) + parts.exponent;
    // 10^k <= 2^floorLog2 <= magnitude < 2^(floorLog2 + 1) < 10^(k + 2), so e
    // is k + 1 or k + 2, depending on whether magnitude >= 10^(k + 1).
    const int k = floorLog10OfPowerOfTwo(floorLog2);
    if (k + 1 >= 0 && k + 1 <= 27) {
        // These powers are exact: one comparison decides, and one scaling follows.
        exponent = magnitude >= kPowersUnits[k + 1] ? k + 2 : k + 1;
        return scaleByPowerOfTen(magnitude, 18 - exponent);
    }
    const Extended scaled = scaleByPowerOfTen(magnitude, 17 - k);
    // scaled carries at most six roundings of 2^-64 relative each (three
    // factors, three products; all intermediates stay normal or exact), so it
    // is within 0.4 of the exact product near 10^18. Its integer part decides
    // outside [10^18 - 4, 10^18 + 4); inside, the exact comparison does.
    const std::uint64_t whole = integerPart(scaled);
    bool reachesNextPower;
    if (whole >= kTenTo18 + 4) {
        reachesNextPower = true;
    } else if (whole < kTenTo18 - 4) {
        reachesNextPower = false;
    } else {
        reachesNextPower = atLeastPowerOfTen(parts, k + 1);
    }
    if (!reachesNextPower) {
        exponent = k + 1;
        return scaled;
    }
    exponent = k + 2;
    return scaleByPowerOfTen(magnitude, 16 - k);
}

inline int decimalExponent(Extended magnitude) {
    int exponent;
    scaleToEighteenDigits(magnitude, exponent);
    return exponent;
}

}  // namespace numbers::detail
