#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Checks of the readings and the display patterns that hold for any input.
// Each returns the first violation found, or nothing. The references are
// worked out in long double arithmetic at 64-bit precision, on a thread of
// any precision.
namespace reliability {

// What the real reading of a text must give, worked out digit by digit from
// the rules of the reading, independently of the library.
struct ExpectedReal {
    enum class Outcome {
        Value,     // reads as `value`
        Overflow,  // raises the overflow fault
        Any,       // an exponent beyond 32 bits: any number or the overflow fault
    };
    Outcome outcome = Outcome::Value;
    long double value = 0;
};

std::int32_t expectedInteger(std::string_view text);
ExpectedReal expectedReal(std::string_view text);

// Both readings of the text agree with the expected ones, and nothing but the
// overflow fault escapes the real reading.
std::optional<std::string> checkReadings(std::string_view text);

// The text the pattern formatting must give, worked out from its rules with
// powers of ten from glibc's correctly rounded strtold.
std::string expectedPattern(std::string_view pattern, long double value);

// Formats the value by `pattern` and checks the text: it never throws; it is
// "INF"/"-INF" for infinities, the general form for magnitudes of 10^18 and
// more, and otherwise the pattern's shape (sign, digits, grouping, decimals,
// literal) for a number within half a unit of the last place of the value.
std::optional<std::string> checkPattern(std::string_view pattern, long double value);

// decimalText of any 32-bit integer.
std::optional<std::string> checkDecimalText(std::int32_t value);

}  // namespace reliability
