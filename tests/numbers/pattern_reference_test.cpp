// formatFloat against a slow reference built from exact integer arithmetic.
// For decimal exponents e in [-9, 45] the scaling by 10^(18 - e) takes one
// exact factor, so the product is the exact |v| * 10^(18 - e) rounded once to
// extended; the reference forms that rounding with 128-bit integers, finds e
// by exact comparison, and does the rest on digit strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "exact_arithmetic.h"
#include "form/display_patterns.h"
#include "numbers/extended.h"
#include "numbers/patterns.h"
#include "numbers/readings.h"
#include "numbers/wide_integer.h"
#include "tests/support/extended_precision.h"

namespace {

namespace pattern = form::pattern;

struct PatternShape {
    numbers::DisplayPattern pattern;
    bool grouping;
    int places;
    int mandatoryPlaces;
    const char* literal;
};

constexpr PatternShape kShapes[] = {
    {pattern::Grouped7, true, 0, 0, ""},
    {pattern::Grouped6, true, 0, 0, ""},
    {pattern::Percent, false, 2, 2, ""},
    {pattern::Megahertz, false, 5, 0, ""},
    {pattern::MegahertzUnit, false, 5, 0, " MHz"},
    // Other places: none, some mandatory, grouped with a fraction, and one
    // short of the 18 digits of D.
    {numbers::DisplayPattern("0"), false, 0, 0, ""},
    {numbers::DisplayPattern("#,##0.00"), true, 2, 2, ""},
    {numbers::DisplayPattern("0.0#"), false, 2, 1, ""},
    {numbers::DisplayPattern("0.000\"%\""), false, 3, 3, "%"},
    {numbers::DisplayPattern("0.0000000000000000#"), false, 17, 16, ""},
};

constexpr int kMinExponent = -9;
constexpr int kMaxExponent = 45;

// A 128-bit natural number, by halves: 32-bit targets have no such integer.
using U128 = numbers::detail::Wide;

// high * 2^64 / divisor, bit by bit; sets remainder to whether it divides
// unevenly. The divisor must be below 2^63.
U128 quotientOfShifted(std::uint64_t high, std::uint64_t divisor, bool& remainder) {
    U128 quotient{high / divisor, 0};
    std::uint64_t rest = high % divisor;
    for (int bit = 63; bit >= 0; --bit) {
        rest <<= 1;
        if (rest >= divisor) {
            rest -= divisor;
            quotient.low |= std::uint64_t{1} << bit;
        }
    }
    remainder = rest != 0;
    return quotient;
}

int bitLength(U128 x) {
    return x.high != 0 ? 128 - std::countl_zero(x.high) : 64 - std::countl_zero(x.low);
}

// value * 2^exponent (plus a nonzero remainder below it if sticky) rounded to
// a 64-bit significand, ties to even; returns the significand and sets the
// exponent.
std::uint64_t roundToExtended(U128 value, int& exponent, bool sticky) {
    const int bits = bitLength(value);
    if (bits <= 64) {
        exponent -= 64 - bits;
        return value.low << (64 - bits);
    }
    const int shift = bits - 64;  // 1 to 64: the dropped bits are all in the low half
    std::uint64_t kept =
        shift == 64 ? value.high : (value.high << (64 - shift)) | (value.low >> shift);
    // Above half a unit of the kept bits, or at half and odd (or sticky).
    const bool half = ((value.low >> (shift - 1)) & 1) != 0;
    const bool belowHalf = (value.low & ((std::uint64_t{1} << (shift - 1)) - 1)) != 0 || sticky;
    exponent += shift;
    if (half && (belowHalf || (kept & 1) != 0) && ++kept == 0) {
        kept = std::uint64_t{1} << 63;
        ++exponent;
    }
    return kept;
}

// round(RN_extended(|v| * 10^k)) ties to even, for |k| <= 27 and a product
// below 2^63.
std::uint64_t referenceDigits(long double magnitude, int k) {
    const numbers::testing::Binary b = numbers::testing::toBinary(magnitude);
    std::uint64_t fivePower = 1;
    for (int i = 0; i < std::abs(k); ++i)
        fivePower *= 5;
    std::uint64_t significand;
    int exponent;
    if (k >= 0) {
        exponent = b.exponent + k;
        significand = roundToExtended(numbers::detail::multiplyWide(b.significand, fivePower),
                                      exponent, false);
    } else {
        bool remainder;
        const U128 quotient = quotientOfShifted(b.significand, fivePower, remainder);
        exponent = b.exponent + k - 64;
        significand = roundToExtended(quotient, exponent, remainder);
    }
    // significand * 2^exponent to an integer, ties to even.
    const int shift = -exponent;
    std::uint64_t integer = significand >> shift;
    const std::uint64_t rest = significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (integer & 1) != 0)) ++integer;
    return integer;
}

// Adds one unit of the last digit; returns whether the string got longer.
bool increment(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

void dropTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

std::string grouped(const std::string& integer) {
    std::string result;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        if (i != 0 && (integer.size() - i) % 3 == 0) result += ',';
        result += integer[i];
    }
    return result;
}

// The expected text; sets inRange to false where e lies outside the range
// this reference covers.
std::string referenceFormat(const PatternShape& shape, long double v, bool& inRange) {
    inRange = true;
    std::string digits;  // the value is 0.digits * 10^point
    int point = 0;
    if (v != 0) {
        const long double magnitude = std::fabs(v);
        point = numbers::testing::exactDecimalExponent(magnitude);
        if (point < kMinExponent || point > kMaxExponent) {
            inRange = false;
            return {};
        }
        std::uint64_t d = referenceDigits(magnitude, 18 - point);
        if (d == 1000000000000000000u) {
            d = 100000000000000000u;
            ++point;
        }
        digits = std::to_string(d);
        EXPECT_EQ(digits.size(), 18u);
    }
    const bool negative = v < 0;

    if (point > 18) {
        std::string head = digits.substr(0, 15);
        if (digits[15] >= '5' && increment(head)) {
            head.pop_back();
            ++point;
        }
        dropTrailingZeros(head);
        std::string text = negative ? "-" : "";
        text += head[0];
        if (head.size() > 1) text += "." + head.substr(1);
        return text + "E" + std::to_string(point - 1);
    }

    if (!digits.empty()) {
        const int kept = point + shape.places;
        if (kept < 0) {
            digits.clear();
        } else if (kept < 18) {
            const bool up = digits[static_cast<std::size_t>(kept)] >= '5';
            digits.resize(static_cast<std::size_t>(kept));
            if (up && increment(digits)) ++point;
        }
        dropTrailingZeros(digits);
    }
    const bool zero = digits.empty();
    std::string integer = "0";
    std::string fraction;
    if (!zero) {
        const int length = static_cast<int>(digits.size());
        if (point > 0) {
            integer = digits.substr(0, static_cast<std::size_t>(std::min(point, length)));
            integer.append(static_cast<std::size_t>(std::max(0, point - length)), '0');
            if (point < length) fraction = digits.substr(static_cast<std::size_t>(point));
        } else {
            fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
        }
    }
    if (static_cast<int>(fraction.size()) < shape.mandatoryPlaces) {
        fraction.append(static_cast<std::size_t>(shape.mandatoryPlaces) - fraction.size(), '0');
    }
    std::string text = negative && !zero ? "-" : "";
    text += shape.grouping ? grouped(integer) : integer;
    if (!fraction.empty()) text += "." + fraction;
    return text + shape.literal;
}

// Values of the kinds that make the digit rules matter.
class ValueSource {
public:
    explicit ValueSource(std::uint64_t seed) : random_(seed) {}

    long double next(const PatternShape& shape) {
        const long double magnitude = nextMagnitude(shape);
        return uniform(0, 1) != 0 ? -magnitude : magnitude;
    }

private:
    int uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    long double neighbour(long double x) {
        const int steps = uniform(-3, 3);
        for (int i = 0; i < std::abs(steps); ++i) {
            x = std::nextafter(x, steps < 0 ? 0.0L : std::numeric_limits<long double>::infinity());
        }
        return x;
    }

    long double nextMagnitude(const PatternShape& shape) {
        switch (uniform(0, 6)) {
            case 0: {  // any extended value of the range
                const std::uint64_t significand = random_() | (std::uint64_t{1} << 63);
                return std::ldexp(static_cast<long double>(significand), uniform(-29, 148) - 63);
            }
            case 1: {  // any double of the range, widened
                const double fraction = std::uniform_real_distribution<double>(1, 2)(random_);
                return static_cast<long double>(std::ldexp(fraction, uniform(-29, 148)));
            }
            case 2: {  // a half at the pattern's last place, and its neighbours
                char text[48];
                std::snprintf(text, sizeof text, "%llu5e-%d",
                              static_cast<unsigned long long>(random_() % 100000000000u),
                              shape.places + 1);
                const long double half = std::strtold(text, nullptr);
                return uniform(0, 1) != 0 ? neighbour(half)
                                          : static_cast<long double>(static_cast<double>(half));
            }
            case 3: {  // near a power of ten, up to 80 steps away
                char text[16];
                std::snprintf(text, sizeof text, "1e%d", uniform(kMinExponent, kMaxExponent - 1));
                long double x = std::strtold(text, nullptr);
                const int steps = uniform(-80, 80);
                for (int i = 0; i < std::abs(steps); ++i) {
                    x = std::nextafter(
                        x, steps < 0 ? 0.0L : std::numeric_limits<long double>::infinity());
                }
                return x;
            }
            case 4:  // a short binary fraction
                return std::ldexp(static_cast<long double>(random_() % (std::uint64_t{1} << 40)),
                                  -uniform(0, 30));
            case 5:  // around 10^17 and 10^18, where D carries
                return uniform(0, 1) != 0 ? 1e18L - uniform(0, 40) * 0.0625L
                                          : 1e17L + uniform(-40, 40) * 0.0078125L;
            default: {  // a short decimal text as the pages read it
                char text[48];
                std::snprintf(text, sizeof text, "%llu.%llu",
                              static_cast<unsigned long long>(random_() % 10000000u),
                              static_cast<unsigned long long>(random_() % 1000000u));
                return static_cast<long double>(numbers::readReal(text));
            }
        }
    }

    std::mt19937_64 random_;
};

// The references are x87 results, worked out at 64-bit precision whatever
// the precision of the thread.
class PatternFormattingReference : public ::testing::Test {
    testing_support::ExtendedPrecision precision_;
};

TEST_F(PatternFormattingReference, MatchesExactReferenceForRandomValuesOfEveryPattern) {
    ValueSource source(20240611);
    for (const PatternShape& shape : kShapes) {
        SCOPED_TRACE(shape.pattern.text());
        for (int i = 0; i < 30000; ++i) {
            const long double value = source.next(shape);
            bool inRange = true;
            const std::string expected = referenceFormat(shape, value, inRange);
            if (!inRange) continue;
            char shown[64];
            std::snprintf(shown, sizeof shown, "%.21Lg", value);
            ASSERT_EQ(numbers::formatFloat(shape.pattern, numbers::Extended(value)), expected)
                << shown;
            // A copy of the pattern's text, scanned at run time, gives the
            // same text; with an empty literal in front it takes the general
            // left-to-right writing, and the text stays the same.
            const std::string copy(shape.pattern.text());
            ASSERT_EQ(numbers::formatFloat(copy, numbers::Extended(value)), expected) << shown;
            ASSERT_EQ(numbers::formatFloat("\"\"" + copy, numbers::Extended(value)), expected)
                << shown;
        }
    }
}

}  // namespace
