#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "numbers/patterns.h"
#include "numbers/readings.h"

namespace {

using numbers::readInteger;

struct IntegerCase {
    const char* text;
    std::int32_t expected;
};

void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class IntegerReading : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerReading, ReadsTextAsExpected) {
    EXPECT_EQ(readInteger(GetParam().text), GetParam().expected);
}

// The integer column of the readings' edge-case table, row by row.
INSTANTIATE_TEST_SUITE_P(
    EdgeCaseTable, IntegerReading,
    ::testing::Values(
        IntegerCase{"9600", 9600}, IntegerCase{" 9600", 9600}, IntegerCase{"9600 ", 9600},
        IntegerCase{"-9600", -9600}, IntegerCase{"-9600 ", 9600}, IntegerCase{"+9600", 9600},
        IntegerCase{"- 9600", 0}, IntegerCase{"0123", 123}, IntegerCase{"$FF", 255},
        IntegerCase{"0x1F", 31}, IntegerCase{"xff", 255}, IntegerCase{"$FFG", 255},
        IntegerCase{"-$FF", 0}, IntegerCase{"$", 0}, IntegerCase{"0x", 0}, IntegerCase{"", 0},
        IntegerCase{"   ", 0}, IntegerCase{"-", 0}, IntegerCase{"abc", 0},
        IntegerCase{"(Tarnwick 04/2002)", 0}, IntegerCase{"11.0592", 11},
        IntegerCase{"11.0592 ", 11}, IntegerCase{"11,0592", 11}, IntegerCase{"11.05x", 11},
        IntegerCase{"1e3", 1}, IntegerCase{"1E-3", 1}, IntegerCase{"-1.5", 1},
        IntegerCase{"-1.5x", 1}, IntegerCase{".5", 0}, IntegerCase{"5.", 5}, IntegerCase{"e5", 0},
        IntegerCase{"1.5e", 1}, IntegerCase{"1.2.3", 1}, IntegerCase{"2147483647", 2147483647},
        IntegerCase{"2147483648", -2147483647 - 1}, IntegerCase{"-2147483649", 2147483647},
        IntegerCase{"9999999999", 999999999}, IntegerCase{"$FFFFFFFF", -1},
        IntegerCase{"$100000000", 268435456}, IntegerCase{"1e5000", 1}, IntegerCase{"1e9999", 1},
        IntegerCase{"0e9999", 0}, IntegerCase{"1e-9999", 1}));

// Prefixes, stops and the 32-bit wrap beyond the table.
INSTANTIATE_TEST_SUITE_P(
    FormsAndWrap, IntegerReading,
    ::testing::Values(
        // Every hexadecimal prefix, digits of either case.
        IntegerCase{"X1F", 31}, IntegerCase{"0X1f", 31}, IntegerCase{"$aBc", 2748},
        IntegerCase{"  $10", 16},
        // A '0' not followed by 'x' starts a decimal number.
        IntegerCase{"00x1F", 0}, IntegerCase{"0", 0},
        // Only code 32 is a blank; a second sign does not fit.
        IntegerCase{"\t5", 0}, IntegerCase{"+-5", 0}, IntegerCase{"--5", 0},
        // A stop or a misfit drops the sign; only a complete text is negated.
        IntegerCase{"-12abc", 12}, IntegerCase{"-12", -12}, IntegerCase{"-0", 0},
        IntegerCase{"-9999999999", 999999999}, IntegerCase{"4294967295", 429496729},
        // Accumulator values from 2^31 up wrap to negative values.
        IntegerCase{"-2147483648", -2147483647 - 1}, IntegerCase{"2147483649", -2147483647},
        IntegerCase{"$7FFFFFFF", 2147483647}, IntegerCase{"$80000000", -2147483647 - 1},
        IntegerCase{"0xFFFFFFFE", -2},
        // The decimal stop comes after 214748364, the hexadecimal one after FFFFFFF.
        IntegerCase{"2147483640", 2147483640}, IntegerCase{"2147483650", 214748365},
        IntegerCase{"21474836499", -2147483647}, IntegerCase{"$FFFFFFF0", -16},
        IntegerCase{"$1000000000", 268435456}));

// Every 32-bit value reads back from its decimal text and from its eight
// hexadecimal digits.
TEST(IntegerReadingRoundTrip, DecimalAndHexTextsOfRandomValuesReadBack) {
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<std::int64_t> any(std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max());
    for (int i = 0; i < 20000; ++i) {
        const auto value =
            static_cast<std::int32_t>(i < 2 ? (i == 0 ? std::numeric_limits<std::int32_t>::min()
                                                      : std::numeric_limits<std::int32_t>::max())
                                            : any(random));
        const std::string decimal = numbers::decimalText(value);
        char hex[16];
        std::snprintf(hex, sizeof hex, "$%08X", static_cast<std::uint32_t>(value));
        SCOPED_TRACE(decimal);
        EXPECT_EQ(readInteger(decimal), value);
        EXPECT_EQ(readInteger(hex), value);
    }
}

}  // namespace
