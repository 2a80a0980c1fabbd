#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "numbers/decimal_exponent.h"
#include "numbers/powers_of_ten.h"
#include "numbers/readings.h"
#include "tests/numbers/extended_testing.h"

namespace {

using namespace numbers::detail;

using namespace numbers::literals;
using numbers::Extended;
using numbers::testing::sameBits;

#if TAVOLIN_X87_LONG_DOUBLE
// N is deduced from the array reference, so the loop follows the table's length; a pointer
// parameter would lose it.
template <std::size_t N>
void expectCorrectlyRounded(const Extended (&table)[N], int step) {
    for (std::size_t i = 0; i < N; ++i) {
        // Entry 0 must be 1e0; with step 32, entry 3 must be 1e96.
        const std::string power = "1e" + std::to_string(static_cast<int>(i) * step);
        SCOPED_TRACE(power);
        // glibc's strtold rounds correctly.
        EXPECT_TRUE(sameBits(table[i], Extended(std::strtold(power.c_str(), nullptr))));
    }
}

TEST(PowerTables, EveryEntryIsTheCorrectlyRoundedPowerOfTen) {
    expectCorrectlyRounded(kPowersUnits, 1);
    expectCorrectlyRounded(kPowersOf32, 32);
    expectCorrectlyRounded(kPowersOf512, 512);
}
#endif

// These readings round differently in any other order of the three factors.
TEST(PowerTables, ReadingScalesByUnitsThenThirtyTwosThenFiveTwelves) {
    // 2108 = 28 + 32 * 1 + 512 * 4.
    EXPECT_TRUE(sameBits(numbers::readReal("9738923776e2108"),
                         ((9738923776.0_ext * 1e28_ext) * 1e32_ext) * 1e2048_ext));
    // 2762 = 10 + 32 * 6 + 512 * 5.
    EXPECT_TRUE(sameBits(numbers::readReal("5739091290e-2762"),
                         ((5739091290.0_ext / 1e10_ext) / 1e192_ext) / 1e2560_ext));
}

}  // namespace

// The formatting's 18 digits come from one integer product or quotient where
// the scaling is one exact factor: D and e must be those of the Extended scaling rounded
// to an integer, next to every power of ten of that range (where e changes)
// and in between, on every target.
TEST(EighteenDigits, OneProductGivesTheDigitsOfTheScaledValue) {
    std::vector<Extended> values;
    for (int n = -12; n <= 30; ++n) {
        const Extended power = scaleByPowerOfTen(1, n);
        Extended up = power;
        Extended down = power;
        for (int step = 0; step < 40; ++step) {
            values.push_back(up);
            values.push_back(down);
            up = numbers::testing::nextAwayFromZero(up);
            down = numbers::testing::nextTowardZero(down);
        }
        for (const std::uint64_t significand :
             {0x8000000000000000u, 0x9c40000000000000u, 0xcccccccccccccccdu, 0xffffffffffffffffu}) {
            values.push_back(Extended::fromBits(power.signAndExponent(), significand));
        }
    }
    std::uint64_t bits = 0x9e3779b97f4a7c15u;
    for (int i = 0; i < 100000; ++i) {
        bits = bits * 6364136223846793005u + 1442695040888963407u;
        // Binary exponents from 2^-45 to 2^99, all of the range above and some beyond.
        const auto exponent = static_cast<std::uint16_t>(Extended::kBias - 45 + (bits >> 50) % 145);
        values.push_back(Extended::fromBits(exponent, (bits << 7) | Extended::kIntegerBit));
    }
    for (const Extended value : values) {
        for (const Extended x : {value, -value}) {
            int expectedExponent = 0;
            const Extended scaled = scaleToEighteenDigits(x, expectedExponent);
            int exponent = 0;
            ASSERT_EQ(eighteenDigits(x, exponent),
                      static_cast<std::uint64_t>(*nearestInt64(scaled)))
                << ::testing::PrintToString(x);
            ASSERT_EQ(exponent, expectedExponent) << ::testing::PrintToString(x);
        }
    }
}
