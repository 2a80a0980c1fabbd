/*
 * Compares the library's integer reading, real reading, pattern formatting and decimal text with
 * answers worked out here by separate arithmetic. The readings are checked by running the library
 * and the reference on the same text. A formatted text is first parsed back, so that a wrong shape
 * or a value too far off gets its own message, and is then compared in full with the reference
 * text. Both the real reading's reference and the pattern's reference scale by powers of ten
 * through one shared table, built on first use. A check returns a message for the first mismatch
 * and an empty optional when all holds.
 */
#include "tests/fuzz/number_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "numbers/faults.h"
#include "numbers/patterns.h"
#include "numbers/readings.h"
#include "tests/support/extended_precision.h"

namespace reliability {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for a character that is no hexadecimal digit, which the caller takes as the end of
// the number.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The correctly rounded extended value of 10^k, from glibc's strtold, which
// rounds correctly; an independent source for the reading's three factors.
long double powerOfTen(int k) {
    // The longest literal the table asks for is "1e4608", so 16 bytes are enough.
    char literal[16];
    std::snprintf(literal, sizeof literal, "1e%d", k);
    return std::strtold(literal, nullptr);
}

// Looks up 10^k for the k that scaled produces: 0 to 31, a multiple of 32 below 512, or a multiple
// of 512 up to 4608. Other values are not detected: 40 would give 10^32, because the index is a
// truncated quotient, and 5120 would index past the last table.
long double factor(int k) {
    // Built once, on the first call; a function-local static is also initialised safely when
    // several threads arrive together.
    static const auto table = [] {
        struct Powers {
            long double units[32];
            long double thirtyTwos[16];
            long double fiveTwelves[10];
        } p{};
        for (int i = 0; i < 32; ++i)
            p.units[i] = powerOfTen(i);
        for (int i = 0; i < 16; ++i)
            p.thirtyTwos[i] = powerOfTen(32 * i);
        for (int i = 0; i < 10; ++i)
            p.fiveTwelves[i] = powerOfTen(512 * i);
        return p;
    }();
    if (k < 32) return table.units[k];
    if (k < 512) return table.thirtyTwos[k / 32];
    return table.fiveTwelves[k / 512];
}

// m * 10^k (or m / 10^-k) for |k| < 5120, in the reading's three steps.
long double scaled(long double m, long long k) {
    // A negative k divides by the positive power instead of multiplying by 10^-n, which binary
    // cannot hold exactly. Powers up to 10^27 are exact in 64 bits, so a small negative exponent
    // costs a single rounding.
    const bool divide = k < 0;
    const long long n = divide ? -k : k;
    // Splits n into three exponents that add up to it: 1000 becomes 8, 480 and 512. The order
    // matters to the last bit, since every multiplication or division rounds.
    const int steps[3] = {static_cast<int>(n % 32), static_cast<int>(32 * ((n / 32) % 16)),
                          static_cast<int>(512 * (n / 512))};
    for (int step : steps) {
        if (step == 0) continue;
        m = divide ? m / factor(step) : m * factor(step);
    }
    return m;
}

std::string describe(std::string_view text) {
    std::string out = "text \"";
    const std::size_t shown = text.size() < 80 ? text.size() : 80;
    for (std::size_t i = 0; i < shown; ++i) {
        // Without the unsigned cast a byte such as 0xE9 could be negative and print as \xffffffe9
        // instead of \xe9.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 32 && c < 127 && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        }
    }
    if (shown < text.size()) out += "...(" + std::to_string(text.size()) + " bytes)";
    return out + "\"";
}

std::string show(long double v) {
    char buffer[64];
    // 21 significant digits are enough to tell any two values of 64 significant bits apart, so two
    // unequal values never look the same in a message.
    std::snprintf(buffer, sizeof buffer, "%.21Lg", v);
    return buffer;
}

}  // namespace

// Works out the integer reading. Leading spaces are skipped, then either a sign or a hexadecimal
// prefix is taken, not both: "-$10" stops at the '$' and gives 0. Empty text and a bare prefix
// give 0 as well.
std::int32_t expectedInteger(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    unsigned base = 10;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    } else if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    std::uint32_t a = 0;
    // The limit is tested before a digit is added, so the product cannot leave 32 unsigned bits.
    // In decimal, 214748364 still accepts a digit, up to 2147483649, which comes out as
    // -2147483647; one more digit stops the loop. In hexadecimal, eight significant digits fit.
    const std::uint32_t limit = base == 10 ? 214748364u : 0xFFFFFFFu;
    for (; i < n; ++i) {
        const int digit = base == 10 ? (isDigit(text[i]) ? text[i] - '0' : -1) : hexDigit(text[i]);
        if (digit < 0 || a > limit) break;
        a = a * base + static_cast<std::uint32_t>(digit);
    }
    // A stop anywhere before the end drops the sign; the value wraps to 32 bits.
    if (i < n || !negative) return static_cast<std::int32_t>(a);
    // Negating as unsigned keeps 2147483648 defined: it wraps to itself and converts to
    // -2147483648.
    return static_cast<std::int32_t>(0u - a);
}

ExpectedReal expectedReal(std::string_view text) {
    // Must stay alive until the return, because the expected value depends on each operation below
    // rounding to 64 bits.
    const testing_support::ExtendedPrecision precision;
    using Outcome = ExpectedReal::Outcome;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long double m = 0;
    long long fractionDigits = 0;
    bool point = false;
    for (; i < n; ++i) {
        if (isDigit(text[i])) {
            // Digits after the point join the same whole number and are only counted: "12.50"
            // gives m = 1250 and fractionDigits = 2. Beyond 64 bits each step rounds, so the
            // digit-by-digit order is part of the expected result.
            m = m * 10 + (text[i] - '0');
            // Decided before any exponent is seen, so a negative exponent later in the text cannot
            // bring the number back into range.
            if (std::isinf(m)) return {Outcome::Overflow, 0};
            if (point) ++fractionDigits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    long long exponent = 0;
    bool exponentFits = true;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        // The scan runs ahead in j, and i moves only once a digit is found. "1.5e" and "1.5e+"
        // therefore leave i at the 'e' and count as malformed, giving 15.
        std::size_t j = i + 1;
        bool exponentNegative = false;
        if (j < n && (text[j] == '-' || text[j] == '+')) exponentNegative = text[j++] == '-';
        if (j < n && isDigit(text[j])) {
            for (; j < n && isDigit(text[j]); ++j) {
                // Accumulation stops once the exponent passes 32 bits, which keeps it far from
                // overflowing long long, while the remaining digits are still consumed.
                if (exponent <= 2147483647) exponent = exponent * 10 + (text[j] - '0');
            }
            if (exponent > 2147483647) exponentFits = false;
            if (exponentNegative) exponent = -exponent;
            i = j;
        }
    }
    // Malformed: the digits so far as one whole number, no point, sign or exponent.
    if (i < n) return {Outcome::Value, m};
    // The power of ten that m still needs: "1.25e3" has m = 125 and two fraction digits, so k = 1.
    const long long k = exponent - fractionDigits;
    if (!exponentFits || k < -2147483648LL || k > 2147483647LL) return {Outcome::Any, 0};
    long double value;
    // Beyond these bounds the result no longer depends on the digits: infinity is expected even
    // for "0e5120". They also keep scaled inside its table.
    if (k >= 5120)
        value = INFINITY;
    else if (k <= -5120)
        value = 0;
    else
        value = scaled(m, k);
    // Infinity reached by scaling, as for "1e5000", must raise the fault, whereas the infinity
    // chosen above for k of 5120 or more is an ordinary value.
    if (std::isinf(value) && k < 5120) return {Outcome::Overflow, 0};
    return {Outcome::Value, negative ? -value : value};
}

std::optional<std::string> checkReadings(std::string_view text) {
    const std::int32_t integer = numbers::readInteger(text);
    const std::int32_t wantInteger = expectedInteger(text);
    if (integer != wantInteger)
        return "readInteger of " + describe(text) + " gave " + std::to_string(integer) +
               ", expected " + std::to_string(wantInteger);

    const ExpectedReal want = expectedReal(text);
    long double real;
    try {
        real = static_cast<long double>(numbers::readReal(text));
    } catch (const numbers::FloatingPointFault& fault) {
        // An overflow fault is accepted both where it is required and where any result will do.
        // Other fault kinds are reported whatever the expected outcome.
        if (fault.kind() == numbers::FaultKind::Overflow &&
            want.outcome != ExpectedReal::Outcome::Value)
            return std::nullopt;
        return "readReal of " + describe(text) + " raised \"" + fault.what() + "\"" +
               (want.outcome == ExpectedReal::Outcome::Value ? ", expected " + show(want.value)
                                                             : std::string());
    } catch (const std::exception& fault) {
        return "readReal of " + describe(text) + " threw " + fault.what();
    }
    // Tested ahead of the switch because the Any outcome would otherwise let NaN through.
    if (std::isnan(real)) return "readReal of " + describe(text) + " gave NaN";
    switch (want.outcome) {
        case ExpectedReal::Outcome::Any:
            return std::nullopt;
        case ExpectedReal::Outcome::Overflow:
            return "readReal of " + describe(text) + " gave " + show(real) +
                   ", expected the overflow fault";
        case ExpectedReal::Outcome::Value:
            // The sign of a zero is not observable to the pages: 0 means "no input".
            if (real != want.value)
                return "readReal of " + describe(text) + " gave " + show(real) + ", expected " +
                       show(want.value);
            return std::nullopt;
    }
    return std::nullopt;
}

namespace {

// What a pattern asks for: grouping, places after the point, how many of them
// are mandatory, and the quoted literal.
struct Shape {
    bool grouping = false;
    int places = 0;
    int mandatory = 0;
    std::string literal;
};

// Reads the parts of a pattern that affect the text; digit places before the point are ignored.
// The pattern ,0.0#0"x" gives grouping, three places and the literal x. Quotes must come in pairs,
// since the scan resumes from the closing one.
Shape shapeOf(std::string_view pattern) {
    Shape shape;
    bool afterPoint = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"') {
            const std::size_t end = pattern.find('"', i + 1);
            shape.literal.assign(pattern.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == ',') {
            shape.grouping = true;
        } else if (c == '.') {
            afterPoint = true;
        } else if (afterPoint && (c == '0' || c == '#')) {
            ++shape.places;
            // Takes the position of the last '0', not the number of zeros, so a '#' in front of a
            // '0' becomes mandatory too.
            if (c == '0') shape.mandatory = shape.places;
        }
    }
    return shape;
}

std::string where(std::string_view pattern, long double value, const std::string& text) {
    return "formatFloat(\"" + std::string(pattern) + "\", " + show(value) + ") = \"" + text + "\"";
}

// Checks the general form "-?d(.ddd)?E<exp>" and returns the value it shows.
std::optional<std::string> checkGeneral(const std::string& text, std::size_t start,
                                        long double& shown) {
    std::size_t i = start;
    // The text is read from start, past any minus sign, so the value handed back is a magnitude;
    // it is set only when the whole form is valid.
    if (i >= text.size() || text[i] < '1' || text[i] > '9') return "no leading digit";
    ++i;
    int digits = 1;
    if (i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t first = i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
        if (i == first || text[i - 1] == '0') return "fraction empty or with a trailing zero";
    }
    if (digits > 15) return "more than 15 significant digits";
    if (i >= text.size() || text[i] != 'E') return "no E";
    ++i;
    // Requiring 1 to 9 here rules out a sign as well as leading zeros in the exponent.
    if (i >= text.size() || text[i] < '1' || text[i] > '9') return "exponent malformed";
    const std::size_t exponentStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i != text.size()) return "characters after the exponent";
    if (std::atoi(text.c_str() + exponentStart) < 18) return "general form below 10^18";
    shown = std::strtold(text.c_str() + start, nullptr);
    return std::nullopt;
}

// The exact decimal exponent e of a positive finite value, 10^(e-1) <= v < 10^e:
// glibc prints the exact binary value, and 30 digits cannot round a value of
// 64 significant bits up to the next power of ten.
int decimalExponent(long double magnitude) {
    char text[64];
    std::snprintf(text, sizeof text, "%.30Le", magnitude);
    // The printed exponent belongs to a form with one digit before the point, hence the added one:
    // 0.5 prints as 5e-01 and gives 0, and 10^18 gives 19. Zero has no such exponent and must be
    // kept out by the caller.
    return std::atoi(std::strchr(text, 'e') + 1) + 1;
}

std::string groupedInteger(const std::string& digits, bool grouping) {
    if (!grouping) return digits;
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes where the digits left are a multiple of three: in 1234567 before the 2
        // and the 5. Excluding i = 0 keeps 123 from starting with one.
        if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string expectedPattern(std::string_view pattern, long double value) {
    const testing_support::ExtendedPrecision precision;
    // Infinities leave before the pattern is read, so they carry no literal.
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    const Shape shape = shapeOf(pattern);
    const bool negative = value < 0;
    const long double magnitude = std::fabs(value);

    // The value shown is n x 10^x; n = 0 shows as zero.
    std::uint64_t n = 0;
    int x = 0;
    if (magnitude != 0) {
        int e = decimalExponent(magnitude);
        // Brings the value to a whole number of 18 digits: 2.5 has e = 1 and becomes
        // 250000000000000000. All later rounding works on this integer, so a value is rounded
        // twice, first here and then to the places shown.
        std::uint64_t d = static_cast<std::uint64_t>(std::nearbyint(scaled(magnitude, 18 - e)));
        // Rounding can carry into a nineteenth digit; dropping a zero and raising e restores 18
        // digits for the same value. This can also push e from 18 to 19 and so select the general
        // form.
        if (d == 1000000000000000000ULL) {
            d = 100000000000000000ULL;
            ++e;
        }
        if (e > 18) {
            // The general form: 15 digits, halves away from zero.
            std::uint64_t m = d / 1000 + (d % 1000 >= 500 ? 1 : 0);
            if (m == 1000000000000000ULL) {
                m = 100000000000000ULL;
                ++e;
            }
            std::string digits = std::to_string(m);
            // Ends before the string is empty, because m is never zero and its first digit is not
            // '0'. For 1.5 x 10^20 the digits left are "15" and the text is 1.5E20.
            while (digits.back() == '0')
                digits.pop_back();
            std::string text = negative ? "-" : "";
            text += digits[0];
            if (digits.size() > 1) text += "." + digits.substr(1);
            return text + "E" + std::to_string(e - 1);
        }
        // The number of leading digits of d that stay visible. For 1234.5678 with two places, e =
        // 4 and p = 6: d is cut to 123456, the remainder rounds it up to 123457, and x = -2 shows
        // 1234.57. At p = 0 no digit is kept, but rounding may still give one unit, as 0.006 gives
        // 0.01. Below that n stays zero.
        const int p = e + shape.places;
        if (p >= 18) {
            n = d;
            x = e - 18;
        } else if (p >= 0) {
            std::uint64_t scale = 1;
            for (int i = 0; i < 18 - p; ++i)
                scale *= 10;
            n = d / scale + (d % scale >= scale / 2 ? 1 : 0);
            x = -shape.places;
        }
    }
    std::string integer = "0";
    std::string fraction;
    if (n != 0) {
        const std::string digits = std::to_string(n);
        if (x >= 0) {
            integer = digits + std::string(static_cast<std::size_t>(x), '0');
        } else {
            const std::size_t places = static_cast<std::size_t>(-x);
            if (digits.size() > places) {
                integer = digits.substr(0, digits.size() - places);
                fraction = digits.substr(digits.size() - places);
            } else {
                // The number is smaller than one, so zeros fill the gap after the point: n = 5
                // with x = -3 gives the fraction 005.
                fraction = std::string(places - digits.size(), '0') + digits;
            }
        }
    }
    while (fraction.size() > static_cast<std::size_t>(shape.mandatory) && fraction.back() == '0')
        fraction.pop_back();
    // Fills up to the mandatory places, which is needed when n is zero and the fraction is still
    // empty.
    fraction.resize(std::max(fraction.size(), static_cast<std::size_t>(shape.mandatory)), '0');
    // The sign follows the rounded number, so -0.001 at two places shows no minus.
    std::string text = negative && n != 0 ? "-" : "";
    text += groupedInteger(integer, shape.grouping);
    if (!fraction.empty()) text += "." + fraction;
    return text + shape.literal;
}

std::optional<std::string> checkPattern(std::string_view pattern, long double value) {
    const testing_support::ExtendedPrecision precision;
    std::string text;
    try {
        text = numbers::formatFloat(pattern, numbers::Extended(value));
    } catch (const std::exception& fault) {
        return "formatFloat(\"" + std::string(pattern) + "\", " + show(value) + ") threw " +
               fault.what();
    }
    // For NaN the only demand is that formatting does not throw; the text is not examined.
    if (std::isnan(value)) return std::nullopt;
    auto fail = [&](const std::string& why) { return where(pattern, value, text) + ": " + why; };
    if (std::isinf(value)) {
        if (text != (value < 0 ? "-INF" : "INF")) return fail("expected INF");
        return std::nullopt;
    }

    const Shape shape = shapeOf(pattern);
    const bool minus = !text.empty() && text[0] == '-';
    const std::size_t start = minus ? 1 : 0;
    const long double magnitude = std::fabs(value);
    const long double unit = std::pow(10.0L, -shape.places);
    // The 18 digits of D are exact to half a unit of their last place.
    const long double digitsError = magnitude * 1e-17L;
    long double shown = 0;

    // A capital E anywhere selects the general-form checks, so a pattern's literal must not
    // contain one.
    if (text.find('E') != std::string::npos) {
        if (auto why = checkGeneral(text, start, shown)) return fail(*why);
        // D's 18 digits reach the units for e = 18, so 10^18 - 1/2 may carry to 10^18.
        if (magnitude < 1e18L - 0.5L) return fail("general form for a value below 10^18");
        // Half a unit of the fifteenth digit is at most 5e-15 of the magnitude; the extra 0.1e-15
        // allows for the earlier rounding to 18 digits.
        if (std::fabs(shown - magnitude) > magnitude * 5.1e-15L)
            return fail("shows " + show(shown));
    } else {
        std::size_t i = start;
        std::string digits;
        const std::size_t intStart = i;
        while (i < text.size() && (isDigit(text[i]) || text[i] == ','))
            ++i;
        const std::string integerPart = text.substr(intStart, i - intStart);
        if (integerPart.empty()) return fail("no integer digit");
        // Groups of three from the units, the leading one of one to three digits.
        std::size_t group = 0;
        // Walks from the units leftwards, with group counting the digits since the last separator,
        // and rebuilds the number without separators for parsing.
        for (std::size_t j = integerPart.size(); j-- > 0;) {
            if (integerPart[j] == ',') {
                if (!shape.grouping || group != 3 || j == 0) return fail("misplaced separator");
                group = 0;
            } else {
                if (shape.grouping && group == 3) return fail("group of more than three");
                ++group;
                digits.insert(digits.begin(), integerPart[j]);
            }
        }
        if (digits.size() > 1 && digits[0] == '0') return fail("leading zero");
        int decimals = 0;
        if (i < text.size() && text[i] == '.') {
            digits += '.';
            ++i;
            while (i < text.size() && isDigit(text[i]))
                digits += text[i++], ++decimals;
            if (decimals == 0) return fail("separator without decimals");
        }
        if (decimals > shape.places) return fail("too many decimals");
        if (decimals < shape.mandatory) return fail("mandatory decimals missing");
        // With more decimals than the mandatory ones there is at least one, so the last character
        // is a decimal digit and not the point.
        if (decimals > shape.mandatory && digits.back() == '0')
            return fail("trailing zero at an optional place");
        // Compares all that remains from i, so a missing literal and extra text behind it fail
        // alike.
        if (text.compare(i, std::string::npos, shape.literal) != 0)
            return fail("literal missing or characters after the number");
        shown = std::strtold(digits.c_str(), nullptr);
        if (shown >= 1e18L) return fail("pattern used at 10^18 or more");
        if (std::fabs(shown - magnitude) > unit / 2 + digitsError)
            return fail("not within half a unit of the last place");
    }
    // A negative value that rounds to zero must show no sign, so the test looks at the number
    // shown as well as at the value.
    if (minus && (value > 0 || shown == 0)) return fail("minus sign on a value shown as zero");
    if (!minus && value < 0 && shown != 0) return fail("minus sign missing");
    // The shape holds; the digits must be those of the rounding rules.
    const std::string expected = expectedPattern(pattern, value);
    if (text != expected) return fail("expected \"" + expected + "\"");
    return std::nullopt;
}

std::optional<std::string> checkDecimalText(std::int32_t value) {
    const std::string text = numbers::decimalText(value);
    if (text != std::to_string(value))
        return "decimalText(" + std::to_string(value) + ") = \"" + text + "\"";
    return std::nullopt;
}

}  // namespace reliability
