#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include "form/display_patterns.h"
#include "numbers/extended.h"
#include "numbers/faults.h"
#include "numbers/patterns.h"
#include "numbers/readings.h"
#include "tests/numbers/extended_testing.h"

namespace {

namespace pattern = form::pattern;
using numbers::Extended;
using numbers::formatFloat;
using namespace numbers::literals;

constexpr Extended kInfinity = Extended::infinity();

// The neighbours of a positive value.
Extended below(Extended x) {
    return numbers::testing::nextTowardZero(x);
}
Extended above(Extended x) {
    return numbers::testing::nextAwayFromZero(x);
}

struct FormatCase {
    Extended value;
    std::string_view pattern;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.value) << " by \"" << c.pattern << '"';
}

class PatternFormatting : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PatternFormatting, FormatsAsExpected) {
    EXPECT_EQ(formatFloat(GetParam().pattern, GetParam().value), GetParam().expected);
}

// The pattern formatting's edge-case table, row by row (the rows for any
// pattern are in AnyPattern below). Values the pages hold as doubles are
// written as doubles and widened.
INSTANTIATE_TEST_SUITE_P(
    EdgeCaseTable, PatternFormatting,
    ::testing::Values(
        FormatCase{921600, pattern::Grouped7, "921,600"},
        FormatCase{1234567.5, pattern::Grouped7, "1,234,568"},
        FormatCase{2.5, pattern::Grouped7, "3"}, FormatCase{1.5, pattern::Grouped7, "2"},
        FormatCase{-0.5, pattern::Grouped7, "-1"}, FormatCase{-0.4, pattern::Grouped7, "0"},
        FormatCase{12000000.0 / 1152, pattern::Grouped6, "10,417"},
        FormatCase{999.5, pattern::Grouped6, "1,000"}, FormatCase{112.5, pattern::Grouped6, "113"},
        FormatCase{125.0 / 768, pattern::Percent, "0.16"},
        FormatCase{0.125, pattern::Percent, "0.13"}, FormatCase{1.005, pattern::Percent, "1.00"},
        FormatCase{1853.125, pattern::Percent, "1853.13"},
        FormatCase{9500, pattern::Percent, "9500.00"},
        FormatCase{-12.345, pattern::Percent, "-12.35"},
        FormatCase{-0.001, pattern::Percent, "0.00"}, FormatCase{0, pattern::Percent, "0.00"},
        FormatCase{3.6864, pattern::Megahertz, "3.6864"},
        FormatCase{0.1152, pattern::Megahertz, "0.1152"},
        FormatCase{0.032768, pattern::Megahertz, "0.03277"},
        FormatCase{99.999996, pattern::Megahertz, "100"},
        FormatCase{123456.123456, pattern::Megahertz, "123456.12346"},
        FormatCase{0.000005, pattern::Megahertz, "0.00001"},
        FormatCase{0.0000049, pattern::Megahertz, "0"},
        FormatCase{-0.000004, pattern::Megahertz, "0"}, FormatCase{0, pattern::Megahertz, "0"},
        FormatCase{1.8432, pattern::MegahertzUnit, "1.8432 MHz"},
        FormatCase{11.0592, pattern::MegahertzUnit, "11.0592 MHz"},
        FormatCase{1e17_ext, pattern::Grouped7, "100,000,000,000,000,000"},
        FormatCase{8.333333333333333e19, pattern::Grouped7, "8.33333333333333E19"},
        FormatCase{1.2345678901234568e25, pattern::Percent, "1.23456789012346E25"}));

TEST(PatternFormattingAnyPattern, PowerEighteenInfinitiesAndNanIgnoreThePattern) {
    for (const std::string_view p : {pattern::Grouped7, pattern::Grouped6, pattern::Percent,
                                     pattern::Megahertz, pattern::MegahertzUnit}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(formatFloat(p, 1e18_ext), "1E18");
        EXPECT_EQ(formatFloat(p, -1e18_ext), "-1E18");
        EXPECT_EQ(formatFloat(p, kInfinity), "INF");
        EXPECT_EQ(formatFloat(p, -kInfinity), "-INF");
        // No reading or page produces a NaN; should one arrive, it shows as such.
        EXPECT_EQ(formatFloat(p, Extended::indefinite()), "NAN");
    }
}

// Rounding at the pattern's last place looks at the 18 digits of D only,
// rounds halves away from zero, and may carry into a new leading digit. D
// itself is rounded ties to even.
INSTANTIATE_TEST_SUITE_P(
    DigitRounding, PatternFormatting,
    ::testing::Values(
        // Doubles below the half keep it below; the nearer extended values
        // reach it in D.
        FormatCase{2.675, pattern::Percent, "2.67"},
        FormatCase{2.675_ext, pattern::Percent, "2.68"},
        // Just below a half, but D rounds to the half: judged as a half.
        FormatCase{below(0.125_ext), pattern::Percent, "0.13"},
        FormatCase{below(2.5_ext), pattern::Grouped7, "3"},
        FormatCase{0.1249999999999999999_ext, pattern::Percent, "0.13"},
        FormatCase{0.12499999999999999_ext, pattern::Percent, "0.12"},
        FormatCase{-2.5, pattern::Grouped7, "-3"}, FormatCase{-0.125, pattern::Percent, "-0.13"},
        FormatCase{-0.005_ext, pattern::Percent, "-0.01"},
        // The place after the last one decides; a value with no digit there shows as zero.
        FormatCase{0.0005, pattern::Percent, "0.00"},
        FormatCase{0.0000005, pattern::Megahertz, "0"},
        FormatCase{-0.0_ext, pattern::Grouped7, "0"},
        FormatCase{-0.0_ext, pattern::Percent, "0.00"},
        FormatCase{-0.0_ext, pattern::MegahertzUnit, "0 MHz"},
        FormatCase{0.0000001, pattern::MegahertzUnit, "0 MHz"},
        // A carry adds a leading digit.
        FormatCase{9999.995_ext, pattern::Percent, "10000.00"},
        FormatCase{999999.999995_ext, pattern::Megahertz, "1000000"},
        FormatCase{-9.5, pattern::Grouped7, "-10"},
        // |v| * 10^(18 - e) exactly halfway between integers: D is even.
        FormatCase{100000000000000000.5_ext, pattern::Grouped7, "100,000,000,000,000,000"},
        FormatCase{100000000000000001.5_ext, pattern::Grouped7, "100,000,000,000,000,002"},
        FormatCase{12345678901234567.25_ext, pattern::Percent, "12345678901234567.20"},
        FormatCase{12345678901234567.75_ext, pattern::Percent, "12345678901234567.80"}));

// From 10^17 up to the general form, including the carry of D to 10^18.
INSTANTIATE_TEST_SUITE_P(
    GeneralFormBorder, PatternFormatting,
    ::testing::Values(
        FormatCase{1e17_ext - 1, pattern::Grouped7, "99,999,999,999,999,999"},
        FormatCase{below(1e17_ext), pattern::Grouped7, "100,000,000,000,000,000"},
        FormatCase{above(1e17_ext), pattern::Grouped7, "100,000,000,000,000,000"},
        FormatCase{999999999999999999.0_ext, pattern::Grouped7, "999,999,999,999,999,999"},
        FormatCase{999999999999999999.25_ext, pattern::Grouped6, "999,999,999,999,999,999"},
        // D carries to 10^18, which raises e past 18.
        FormatCase{999999999999999999.5_ext, pattern::Grouped7, "1E18"},
        FormatCase{below(1e18_ext), pattern::Grouped7, "1E18"},
        FormatCase{99999999999999999.995_ext, pattern::Percent, "100000000000000000.00"},
        FormatCase{below(1.0_ext), pattern::Percent, "1.00"},
        FormatCase{1000000000000000001.0_ext, pattern::Grouped7, "1E18"},
        FormatCase{1234567890123456789.0_ext, pattern::Grouped7, "1.23456789012346E18"},
        FormatCase{-1e20_ext, pattern::Grouped7, "-1E20"},
        // The fifteen-digit rounding carries through all digits.
        FormatCase{999999999999999950000.0_ext, pattern::Grouped7, "1E21"},
        FormatCase{999999999999999400000.0_ext, pattern::Grouped7, "9.99999999999999E20"},
        // The sixteenth digit of D decides, not the value beyond it.
        FormatCase{1234567890123455e10_ext, pattern::MegahertzUnit, "1.23456789012346E25"},
        FormatCase{1234567890123454999e7_ext, pattern::MegahertzUnit, "1.23456789012346E25"},
        FormatCase{1234567890123454e10_ext, pattern::MegahertzUnit, "1.23456789012345E25"},
        FormatCase{Extended::largest(), pattern::Grouped7, "1.18973149535723E4932"}));

// Extended values next to powers of ten above 10^27, which are not exact.
INSTANTIATE_TEST_SUITE_P(
    NearPowersOfTen, PatternFormatting,
    ::testing::Values(
        FormatCase{1e25_ext, pattern::Grouped7, "1E25"},
        FormatCase{below(1e25_ext), pattern::Grouped7, "1E25"},
        FormatCase{above(1e25_ext), pattern::Grouped7, "1E25"},
        FormatCase{1e25_ext * (1 - 1e-15_ext), pattern::Grouped7, "9.99999999999999E24"},
        FormatCase{1e30_ext, pattern::Percent, "1E30"},
        FormatCase{below(1e30_ext), pattern::Percent, "1E30"},
        FormatCase{above(1e30_ext), pattern::Percent, "1E30"},
        FormatCase{1e30_ext * (1 + 1e-14_ext), pattern::Percent, "1.00000000000001E30"},
        FormatCase{1e300_ext, pattern::Megahertz, "1E300"},
        FormatCase{below(below(1e300_ext)), pattern::Megahertz, "1E300"},
        FormatCase{above(above(1e300_ext)), pattern::Megahertz, "1E300"},
        FormatCase{-1e4000_ext, pattern::Megahertz, "-1E4000"},
        FormatCase{below(1e-5_ext), pattern::Megahertz, "0.00001"},
        FormatCase{above(1e-5_ext), pattern::Megahertz, "0.00001"},
        FormatCase{1e-300_ext, pattern::Megahertz, "0"},
        FormatCase{Extended::fromBits(0, 1), pattern::MegahertzUnit, "0 MHz"}));

// Patterns other than the five, parsed by the same rules.
INSTANTIATE_TEST_SUITE_P(
    OtherPatterns, PatternFormatting,
    ::testing::Values(FormatCase{1234567.891, "#,##0.00", "1,234,567.89"},
                      FormatCase{1234, "#0,##", "1,234"}, FormatCase{2.5, "0.0#", "2.5"},
                      FormatCase{2, "0.0#", "2.0"}, FormatCase{2.25, "0.0#", "2.25"},
                      FormatCase{5, "000", "005"}, FormatCase{0.5, "#.##", ".5"},
                      FormatCase{3.14159, "\"$\"0.00", "$3.14"}, FormatCase{-5, "\"$\"0", "-$5"},
                      FormatCase{42, "0\" units\"", "42 units"},
                      FormatCase{0.5, "0.000\"%\"", "0.500%"},
                      FormatCase{1234.5, "0\".\"0", "123.5"}));

TEST(PatternFormattingSeparators, SeparatorsArgumentSuppliesBothCharacters) {
    const numbers::Separators german{',', '.'};
    EXPECT_EQ(formatFloat(pattern::Grouped7, 1234567.5, german), "1.234.568");
    EXPECT_EQ(formatFloat(pattern::Percent, 1853.125, german), "1853,13");
    EXPECT_EQ(formatFloat(pattern::MegahertzUnit, 11.0592, german), "11,0592 MHz");
    EXPECT_EQ(formatFloat(pattern::Grouped7, 8.333333333333333e19, german), "8,33333333333333E19");
    EXPECT_EQ(formatFloat(pattern::Grouped6, 921600, {'.', '\''}), "921'600");
}

// Appending writes the very text formatFloat returns behind what is there,
// for a pattern long enough to be written in the string itself too.
TEST(PatternFormattingAppend, AppendsTheFormattedText) {
    const std::string longText(60, '0');
    const numbers::DisplayPattern longPattern(longText);
    const numbers::Separators german{',', '.'};
    for (const Extended value :
         {Extended(11.0592), -123.456_ext, 1e18_ext, kInfinity, Extended(0)}) {
        SCOPED_TRACE(::testing::PrintToString(value));
        for (const numbers::DisplayPattern* p :
             {&pattern::MegahertzUnit, &pattern::Grouped7, &longPattern}) {
            std::string text = "255,1,\"";
            numbers::appendFormatFloat(text, *p, value, german);
            EXPECT_EQ(text, "255,1,\"" + formatFloat(*p, value, german));
        }
    }
}

TEST(DecimalText, WritesSignAndDigitsOnly) {
    EXPECT_EQ(numbers::decimalText(0), "0");
    EXPECT_EQ(numbers::decimalText(255), "255");
    EXPECT_EQ(numbers::decimalText(-1), "-1");
    EXPECT_EQ(numbers::decimalText(2147483647), "2147483647");
    EXPECT_EQ(numbers::decimalText(-2147483647 - 1), "-2147483648");
}

// A frequency with at most five decimals, written by "##0.#####" and read
// back, is the same text; so is a deviation with two decimals. The pages hold
// both as doubles.
TEST(PatternFormattingRoundTrip, ShortDecimalsSurviveReadAndFormat) {
    std::mt19937_64 random(5);
    for (int i = 0; i < 20000; ++i) {
        const auto whole = static_cast<unsigned>(random() % 1000);
        unsigned decimals = static_cast<unsigned>(random() % 100000);
        char text[32];
        int length = std::snprintf(text, sizeof text, "%u.%05u", whole, decimals);
        while (text[length - 1] == '0')
            text[--length] = '\0';
        if (text[length - 1] == '.') text[--length] = '\0';
        SCOPED_TRACE(text);
        const Extended frequency = numbers::readReal(text);
        ASSERT_EQ(formatFloat(pattern::Megahertz, frequency), text);
        ASSERT_EQ(formatFloat(pattern::Megahertz, numbers::toDouble(frequency)), text);

        const auto percent = static_cast<unsigned>(random() % 1000000);
        std::snprintf(text, sizeof text, "%s%u.%02u", random() % 2 ? "-" : "", percent / 100,
                      percent % 100);
        if (percent == 0) std::snprintf(text, sizeof text, "0.00");
        ASSERT_EQ(formatFloat(pattern::Percent, numbers::toDouble(numbers::readReal(text))), text);
    }
}

}  // namespace
