#pragma once

#include <bit>
#include <cstdint>

#include "numbers/extended.h"
#include "numbers/powers_of_ten.h"
#include "numbers/wide_integer.h"

// The decimal exponent of an extended value, computed exactly, and its 18
// leading digits. Internal to the numbers library; the tests use it directly.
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

// a >= b for positive finite normal values, by their bits.
constexpr bool atLeast(Extended a, Extended b) {
    return a.biasedExponent() != b.biasedExponent() ? a.biasedExponent() > b.biasedExponent()
                                                    : a.significand() >= b.significand();
}

// k for a nonzero finite value: 10^k <= 2^floorLog2 <= |value| <
// 2^(floorLog2 + 1) < 10^(k + 2), so its decimal exponent e is k + 1 or
// k + 2, depending on whether |value| >= 10^(k + 1).
inline int exponentBelow(BinaryParts parts) {
    return floorLog10OfPowerOfTwo(63 - std::countl_zero(parts.significand) + parts.exponent);
}

// The nearest integer, ties to even, of an x in [2^56, 2^60), as
// nearestInt64 gives it: the significand moved down by 4 to 7 places, which
// decide the rounding.
constexpr std::uint64_t nearestInteger(std::uint64_t significand, int biasedExponent) {
    const int shift = Extended::kBias + 63 - biasedExponent;
    const std::uint64_t integer = significand >> shift;
    const std::uint64_t rest = significand << (64 - shift);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    return integer + (rest > kHalf || (rest == kHalf && (integer & 1) != 0) ? 1 : 0);
}

// The exact product of two positive normal values, product * 2^(exponent -
// kBias - 127) with the product's top bit at 127 or 126.
struct ExactProduct {
    Wide product;
    int exponent;
};

constexpr ExactProduct exactProduct(Extended a, Extended b) {
    return {multiplyWide(a.significand(), b.significand()),
            a.biasedExponent() + b.biasedExponent() - Extended::kBias + 1};
}

// nearestInteger of an exact product in [2^56, 2^60): rounded once to 64
// bits, ties to even, as Extended's multiplication rounds it, then to an
// integer; without the cases of zeros, infinities, denormals and overflow,
// which cannot arise there.
constexpr std::uint64_t nearestIntegerOf(ExactProduct exact) {
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    Wide product = exact.product;
    int exponent = exact.exponent;
    if ((product.high & kHalf) == 0) {
        product = {(product.high << 1) | (product.low >> 63), product.low << 1};
        --exponent;
    }
    std::uint64_t significand = product.high;
    if (product.low > kHalf || (product.low == kHalf && (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = kHalf;
            ++exponent;
        }
    }
    return nearestInteger(significand, exponent);
}

// nearestInteger(a / b) for positive normal a and b whose quotient lies in
// [2^56, 2^60), with b's reciprocal: the quotient rounded once to 64 bits as
// Extended's division rounds it, then to an integer.
constexpr std::uint64_t nearestIntegerOfQuotient(Extended a, Extended b,
                                                 const Reciprocal& reciprocal) {
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    const std::uint64_t x = a.significand();
    const std::uint64_t y = b.significand();
    int exponent = a.biasedExponent() - b.biasedExponent() + Extended::kBias;
    std::uint64_t remainder = 0;
    std::uint64_t q = 0;
    if (x >= y) {
        q = divideWide(x >> 1, x << 63, reciprocal, remainder);
    } else {
        q = divideWide(x, 0, reciprocal, remainder);
        --exponent;
    }
    // Above, at or below the half of the last place, as the division rounds.
    const std::uint64_t rest = y - remainder;
    if (remainder != 0 && (remainder > rest || (remainder == rest && (q & 1) != 0))) {
        if (++q == 0) {
            q = kHalf;
            ++exponent;
        }
    }
    return nearestInteger(q, exponent);
}

// Whether an exact product in [10^17, 10^19) reaches 10^18 = 5^18 * 2^18:
// product * 2^(exponent - kBias - 127) >= 5^18 * 2^18 holds exactly when
// the product's bits from place t = 18 - (exponent - kBias - 127) on,
// t in [81, 89], make at least 5^18.
constexpr bool reachesTenTo18(ExactProduct exact) {
    constexpr std::uint64_t kFiveTo18 = 3814697265625u;
    const int t = 18 + Extended::kBias + 127 - exact.exponent;
    return (exact.product.high >> (t - 64)) >= kFiveTo18;
}

// For a nonzero finite value (denormals included) of magnitude |value|: sets
// exponent to the exact decimal exponent e, 10^(e-1) <= |value| < 10^e, and
// returns scaleByPowerOfTen(|value|, 18 - e), nominally in [10^17, 10^18),
// though rounding may carry it to 10^18.
inline Extended scaleToEighteenDigits(Extended value, int& exponent) {
    TAVOLIN_ASSERT(isFinite(value) && !isZero(value));
    const BinaryParts parts = binaryParts(value);
    const Extended magnitude = abs(value);
    const int k = exponentBelow(parts);
    if (k + 1 >= 0 && k + 1 <= 27) {
        // These powers are exact: one comparison decides, and one scaling follows.
        exponent = atLeast(magnitude, kPowersUnits[k + 1]) ? k + 2 : k + 1;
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

// D = nearestInteger(scaleToEighteenDigits(value, exponent)) and its
// exponent, computed alike. Where the scaling is one exact factor of the
// table (values from 10^-10 to 10^28), its one product or quotient is
// rounded here without being made an Extended first; below 1, where
// 10^(k + 1) is not exact, the exact product with 10^(17 - k) decides e.
inline std::uint64_t eighteenDigits(Extended value, int& exponent) {
    const BinaryParts parts = binaryParts(value);
    const Extended magnitude = abs(value);
    const int k = exponentBelow(parts);
    if (k + 1 >= 0 && k + 1 <= 27) {
        exponent = atLeast(magnitude, kPowersUnits[k + 1]) ? k + 2 : k + 1;
        const int n = 18 - exponent;
        if (n > 0) return nearestIntegerOf(exactProduct(magnitude, kPowersUnits[n]));
        if (n == 0) return nearestInteger(magnitude.significand(), magnitude.biasedExponent());
        return nearestIntegerOfQuotient(magnitude, kPowersUnits[-n], kReciprocalsUnits[-n]);
    }
    if (k >= -10 && k < -1) {
        const ExactProduct first = exactProduct(magnitude, kPowersUnits[17 - k]);
        if (!reachesTenTo18(first)) {
            exponent = k + 1;
            return nearestIntegerOf(first);
        }
        exponent = k + 2;
        return nearestIntegerOf(exactProduct(magnitude, kPowersUnits[16 - k]));
    }
    const Extended scaled = scaleToEighteenDigits(value, exponent);
    return nearestInteger(scaled.significand(), scaled.biasedExponent());
}

inline int decimalExponent(Extended magnitude) {
    int exponent;
    scaleToEighteenDigits(magnitude, exponent);
    return exponent;
}

}  // namespace numbers::detail
