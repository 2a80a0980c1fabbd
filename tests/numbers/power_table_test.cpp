#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "numbers/powers_of_ten.h"
#include "numbers/readings.h"

namespace {

using namespace numbers::detail;

// Only the 80 bits of the value count, not the padding.
bool sameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

template <std::size_t N>
void expectCorrectlyRounded(const long double (&table)[N], int step) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::string power = "1e" + std::to_string(static_cast<int>(i) * step);
        SCOPED_TRACE(power);
        // glibc's strtold rounds correctly.
        EXPECT_TRUE(sameBits(table[i], std::strtold(power.c_str(), nullptr)));
    }
}

TEST(PowerTables, EveryEntryIsTheCorrectlyRoundedPowerOfTen) {
    expectCorrectlyRounded(kPowersUnits, 1);
    expectCorrectlyRounded(kPowersOf32, 32);
    expectCorrectlyRounded(kPowersOf512, 512);
}

// These readings round differently in any other order of the three factors.
TEST(PowerTables, ReadingScalesByUnitsThenThirtyTwosThenFiveTwelves) {
    // 2108 = 28 + 32 * 1 + 512 * 4.
    EXPECT_TRUE(sameBits(numbers::readReal("9738923776e2108"),
                         ((9738923776.0L * 1e28L) * 1e32L) * 1e2048L));
    // 2762 = 10 + 32 * 6 + 512 * 5.
    EXPECT_TRUE(sameBits(numbers::readReal("5739091290e-2762"),
                         ((5739091290.0L / 1e10L) / 1e192L) / 1e2560L));
}

}  // namespace
