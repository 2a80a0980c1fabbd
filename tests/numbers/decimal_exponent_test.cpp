#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "exact_arithmetic.h"
#include "numbers/decimal_exponent.h"
#include "tests/support/extended_precision.h"

namespace {

using numbers::detail::atLeastPowerOfTen;
using numbers::detail::binaryParts;
using numbers::detail::decimalExponent;
using numbers::testing::compareWithPowerOfTen;
using numbers::testing::Natural;

int decimalExponentOf(long double x) {
    return decimalExponent(numbers::Extended(x));
}

numbers::detail::BinaryParts binaryPartsOf(long double x) {
    return binaryParts(numbers::Extended(x));
}

long double stepDown(long double x, int steps) {
    for (int i = 0; i < steps; ++i)
        x = std::nextafter(x, 0.0L);
    return x;
}

long double stepUp(long double x, int steps) {
    for (int i = 0; i < steps; ++i)
        x = std::nextafter(x, std::numeric_limits<long double>::infinity());
    return x;
}

// Around every power of ten 10^k in the extended range, the largest value
// below it has exponent k and the smallest value from it on has k + 1; so do
// values some way further out, on both sides of the band in which the
// scaled product alone cannot decide.
void checkPowersOfTen(int from, int to, int direction) {
    std::mt19937 random(static_cast<unsigned>(from + 5000));
    std::uniform_int_distribution<int> steps(1, 100);
    Natural tenToAbsK = Natural::powerOfTen(std::abs(from));
    for (int k = from;; k += direction) {
        const long double nearest = std::strtold(("1e" + std::to_string(k)).c_str(), nullptr);
        const long double below =
            compareWithPowerOfTen(nearest, k, tenToAbsK) < 0 ? nearest : stepDown(nearest, 1);
        const long double above = stepUp(below, 1);
        SCOPED_TRACE("10^" + std::to_string(k));
        ASSERT_EQ(decimalExponentOf(below), k);
        ASSERT_EQ(decimalExponentOf(above), k + 1);
        // The big-integer comparison on its own, also where the powers are exact.
        ASSERT_FALSE(atLeastPowerOfTen(binaryPartsOf(below), k));
        ASSERT_TRUE(atLeastPowerOfTen(binaryPartsOf(above), k));
        // Denormal steps are coarse enough to leave the decade; there the
        // slow reference decides.
        for (const auto& [further, expected] : {std::pair{stepDown(below, steps(random)), k},
                                                std::pair{stepUp(above, steps(random)), k + 1}}) {
            if (further == 0) continue;
            ASSERT_EQ(decimalExponentOf(further),
                      further < std::numeric_limits<long double>::min()
                          ? numbers::testing::exactDecimalExponent(further)
                          : expected);
        }
        if (k == to) break;
        tenToAbsK.multiply(std::uint32_t{10});
    }
}

// The references are x87 results, worked out at 64-bit precision whatever
// the precision of the thread.
class DecimalExponent : public ::testing::Test {
    testing_support::ExtendedPrecision precision_;
};

TEST_F(DecimalExponent, IsExactAtEveryPositivePowerOfTen) {
    checkPowersOfTen(0, 4932, 1);
}

TEST_F(DecimalExponent, IsExactAtEveryNegativePowerOfTen) {
    checkPowersOfTen(-1, -4950, -1);
}

// 2^b is never a power of ten for b != 0, and b log10(2) keeps away from
// integers, so a long double logarithm gives the exponents of both ends of
// every binade, denormal binades included.
TEST_F(DecimalExponent, IsExactAtBothEndsOfEveryBinade) {
    constexpr long double kLog10Of2 = 0.301029995663981195213738894724493027L;
    for (int b = std::numeric_limits<long double>::min_exponent - 64;
         b < std::numeric_limits<long double>::max_exponent; ++b) {
        SCOPED_TRACE("2^" + std::to_string(b));
        const long double low = std::ldexp(1.0L, b);
        const long double high = std::nextafter(std::ldexp(1.0L, b + 1), 0.0L);
        ASSERT_EQ(decimalExponentOf(low), static_cast<int>(std::floor(b * kLog10Of2)) + 1);
        ASSERT_EQ(decimalExponentOf(high),
                  b + 1 == 0 ? 0 : static_cast<int>(std::floor((b + 1) * kLog10Of2)) + 1);
    }
}

TEST_F(DecimalExponent, MatchesExactReferenceOnRandomMagnitudes) {
    std::mt19937_64 random(3);
    std::uniform_int_distribution<int> binaryExponent(-16445, 16383);
    for (int i = 0; i < 300; ++i) {
        const long double x =
            std::ldexp(static_cast<long double>(random() | (std::uint64_t{1} << 63)) * 0x1p-64L,
                       binaryExponent(random));
        if (x == 0 || std::isinf(x)) continue;
        SCOPED_TRACE(i);
        ASSERT_EQ(decimalExponentOf(x), numbers::testing::exactDecimalExponent(x));
    }
}

}  // namespace
