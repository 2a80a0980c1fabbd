#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>

#include "numbers/extended.h"
#include "numbers/faults.h"
#include "numbers/readings.h"
#include "tests/numbers/extended_testing.h"

namespace {

using numbers::Extended;
using numbers::readReal;
using namespace numbers::literals;

constexpr Extended kInfinity = Extended::infinity();

enum class Outcome { Value, Overflow };

struct RealCase {
    std::string text;
    Extended expected;
    Outcome outcome = Outcome::Value;
};

// Long texts show their ends and length, which keeps the test names apart.
void PrintTo(const RealCase& c, std::ostream* os) {
    if (c.text.size() <= 40) {
        *os << '"' << c.text << '"';
    } else {
        *os << '"' << c.text.substr(0, 12) << "...(" << c.text.size() << " chars)..."
            << c.text.substr(c.text.size() - 8) << '"';
    }
}

RealCase overflows(std::string text) {
    return {std::move(text), 0, Outcome::Overflow};
}

class RealReading : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealReading, ReadsTextAsExpected) {
    const RealCase& c = GetParam();
    if (c.outcome == Outcome::Overflow) {
        try {
            readReal(c.text);
            ADD_FAILURE() << "no fault raised";
        } catch (const numbers::FloatingPointFault& fault) {
            EXPECT_EQ(fault.kind(), numbers::FaultKind::Overflow);
        }
        return;
    }
    EXPECT_TRUE(numbers::testing::sameBits(readReal(c.text), c.expected));
}

// The real column of the readings' edge-case table, row by row.
INSTANTIATE_TEST_SUITE_P(
    EdgeCaseTable, RealReading,
    ::testing::Values(
        RealCase{"9600", 9600}, RealCase{" 9600", 9600}, RealCase{"9600 ", 9600},
        RealCase{"-9600", -9600}, RealCase{"-9600 ", 9600}, RealCase{"+9600", 9600},
        RealCase{"- 9600", 0}, RealCase{"0123", 123}, RealCase{"$FF", 0}, RealCase{"0x1F", 0},
        RealCase{"xff", 0}, RealCase{"$FFG", 0}, RealCase{"-$FF", 0}, RealCase{"$", 0},
        RealCase{"0x", 0}, RealCase{"", 0}, RealCase{"   ", 0}, RealCase{"-", 0},
        RealCase{"abc", 0}, RealCase{"(Tarnwick 04/2002)", 0}, RealCase{"11.0592", 11.0592_ext},
        RealCase{"11.0592 ", 110592}, RealCase{"11,0592", 11}, RealCase{"11.05x", 1105},
        RealCase{"1e3", 1000}, RealCase{"1E-3", 0.001_ext}, RealCase{"-1.5", -1.5},
        RealCase{"-1.5x", 15}, RealCase{".5", 0.5}, RealCase{"5.", 5}, RealCase{"e5", 0},
        RealCase{"1.5e", 15}, RealCase{"1.2.3", 12}, RealCase{"2147483647", 2147483647.0_ext},
        RealCase{"2147483648", 2147483648.0_ext}, RealCase{"-2147483649", -2147483649.0_ext},
        RealCase{"9999999999", 9999999999.0_ext}, RealCase{"$FFFFFFFF", 0},
        RealCase{"$100000000", 0}, overflows("1e5000"), RealCase{"1e9999", kInfinity},
        RealCase{"0e9999", kInfinity}, RealCase{"1e-9999", 0}));

// Well-formed and malformed forms beyond the table: a malformed text reads as
// its digits alone.
INSTANTIATE_TEST_SUITE_P(
    Forms, RealReading,
    ::testing::Values(RealCase{"2e5x", 2}, RealCase{"1e5 ", 1}, RealCase{"1.5e+", 15},
                      RealCase{"1.5e-", 15}, RealCase{"1e2e3", 1}, RealCase{"1..5", 1},
                      RealCase{"12.5.6", 125}, RealCase{"1,5", 1}, RealCase{"\t1", 0},
                      RealCase{"1e+5", 1e5_ext}, RealCase{"5e-3", 0.005_ext}, RealCase{"-.5e1", -5},
                      RealCase{"1.e2", 100}, RealCase{".e2", 0}, RealCase{".", 0}, RealCase{"+", 0},
                      RealCase{"+.5", 0.5}, RealCase{"E5", 0}, RealCase{"-0", -0.0_ext},
                      RealCase{"0.000", 0}, RealCase{"1e05", 1e5_ext},
                      // 2^64 - 1 is exact; 2^64 + 1 rounds to even.
                      RealCase{"18446744073709551615", 18446744073709551615.0_ext},
                      RealCase{"18446744073709551617", 18446744073709551616.0_ext}));

std::string repeated(char c, std::size_t count) {
    return std::string(count, c);
}

// Where the digits or the scaled value leave the extended range, and where an
// exponent is out of range instead.
INSTANTIATE_TEST_SUITE_P(RangeBorders, RealReading,
                         ::testing::Values(overflows("1e4933"), overflows("1.19e4932"),
                                           overflows("-1e5000"), overflows("1e5119"),
                                           RealCase{"1e5120", kInfinity},
                                           RealCase{"-1e9999", -kInfinity},
                                           RealCase{"-0e9999", -kInfinity}, RealCase{"0e5119", 0},
                                           RealCase{"0e5120", kInfinity}, RealCase{"1e-5119", 0},
                                           RealCase{"1e-5120", 0}, RealCase{"-1e-9999", -0.0_ext},
                                           RealCase{"1e-4950", 1e-4950_ext}, RealCase{"1e-4951", 0},
                                           // The digits alone overflow, even where the exponent
                                           // would bring the value back or the text is malformed.
                                           overflows("1" + repeated('0', 4999)),
                                           overflows("1" + repeated('0', 4999) + "e-4999"),
                                           overflows("1" + repeated('0', 4999) + "x"),
                                           overflows("1" + repeated('0', 4999) + "e-9999"),
                                           overflows(repeated('9', 4933))));

TEST(RealReadingBorders, ValuesJustBelowTheLargestStayFinite) {
    const std::pair<const char*, Extended> cases[] = {
        {"1e4932", 1e4932_ext}, {"1.18e4932", 1.18e4932_ext}, {"-1.1e4932", -1.1e4932_ext}};
    for (const auto& [text, nearest] : cases) {
        SCOPED_TRACE(text);
        const Extended value = readReal(text);
        ASSERT_TRUE(isFinite(value));
        EXPECT_LE(abs(value - nearest), abs(nearest) * 0x1p-61_ext);
    }
    // 4932 nines as digits alone (malformed by the 'x'): M itself, about 1e4932.
    const std::string nines = repeated('9', 4932);
    const Extended digits = readReal(nines + "x");
    ASSERT_TRUE(isFinite(digits));
    EXPECT_LE(abs(digits - 1e4932_ext), 1e4932_ext * 1e-15_ext);
}

TEST(RealReadingBorders, FiveThousandDigitMantissaWithinRangeReadsClose) {
    // 4000 fraction digits before the ones: about 1.1e-4000.
    const std::string text = "0." + repeated('0', 3999) + repeated('1', 1000);
    ASSERT_EQ(text.size(), 5001u);
    const Extended value = readReal(text);
    // 1000 roundings of M, each 2^-64 relative at most; the text is
    // 10^-4000 (1 - 10^-1000) / 9 to within far less than that.
    const Extended exact = 1.111111111111111111111111111e-4000_ext;
    EXPECT_LE(abs(value - exact), exact * 1e-16_ext);
}

// Exponents of ten or more digits wrap around in 32 bits, and so does K.
INSTANTIATE_TEST_SUITE_P(
    ExponentWrap, RealReading,
    ::testing::Values(RealCase{"1e0000000003", 1000}, RealCase{"1e4294967296", 1},
                      RealCase{"1e4294967295", 0.1_ext}, RealCase{"1e-4294967295", 10},
                      RealCase{"1e2147483648", 0}, RealCase{"1e-2147483648", 0},
                      RealCase{"1e99999999999", kInfinity},
                      // X = -2^31 and F = 1 make K wrap to 2^31 - 1.
                      RealCase{"0.5e-2147483648", kInfinity}));

#if TAVOLIN_X87_LONG_DOUBLE
// glibc's strtold rounds correctly.
Extended reference(const std::string& text) {
    return Extended(std::strtold(text.c_str(), nullptr));
}

std::string randomDigits(std::mt19937_64& random, int count) {
    std::string digits;
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < count; ++i)
        digits += static_cast<char>('0' + digit(random));
    return digits;
}

// A text of up to 19 digits with a random point and exponent such that K = X - F
// lies in [kMin, kMax].
std::string randomText(std::mt19937_64& random, int kMin, int kMax) {
    const int count = std::uniform_int_distribution<int>(1, 19)(random);
    const std::string digits = randomDigits(random, count);
    const int point = std::uniform_int_distribution<int>(0, count)(random);
    const int k = std::uniform_int_distribution<int>(kMin, kMax)(random);
    const int fraction = count - point;
    std::string text = std::uniform_int_distribution<int>(0, 1)(random) != 0 ? "-" : "";
    text += digits.substr(0, static_cast<std::size_t>(point));
    if (point < count || std::uniform_int_distribution<int>(0, 3)(random) == 0) text += '.';
    text += digits.substr(static_cast<std::size_t>(point));
    const int exponent = k + fraction;
    if (exponent != 0 || std::uniform_int_distribution<int>(0, 3)(random) == 0) {
        text += (std::uniform_int_distribution<int>(0, 1)(random) != 0 ? "e" : "E") +
                std::to_string(exponent);
    }
    return text;
}

// Up to 19 digits and |K| <= 27 take one exact factor, so the reading is
// M * 10^K correctly rounded, as strtold gives it.
TEST(RealReadingRandom, ShortTextsWithSmallScaleAreCorrectlyRounded) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 50000; ++i) {
        const std::string text = randomText(random, -27, 27);
        SCOPED_TRACE(text);
        ASSERT_TRUE(numbers::testing::sameBits(readReal(text), reference(text)));
    }
}

// Larger scales take up to three rounded factors: the reading stays within a
// few units of the last place of the correctly rounded value.
TEST(RealReadingRandom, ShortTextsWithLargeScaleStayWithinFourUnitsOfLastPlace) {
    std::mt19937_64 random(11);
    int checked = 0;
    while (checked < 20000) {
        const std::string text = randomText(random, -4960, 4930);
        const Extended expected = reference(text);
        if (expected == 0 || abs(expected) < 1e-4920_ext || abs(expected) > 1e4931_ext) {
            continue;
        }
        ++checked;
        SCOPED_TRACE(text);
        ASSERT_LE(abs(readReal(text) - expected), abs(expected) * 0x1p-61_ext);
    }
}
#endif

}  // namespace
