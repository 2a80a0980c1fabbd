/*
 * Compares the power-of-ten tables bit for bit with strtold where TAVOLIN_X87_LONG_DOUBLE is set.
 * A further test pins the order in which readReal applies its three factors, since each rounding
 * depends on the one before.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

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
