#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The strict readings of the command line's values. Unlike the window's
// fields, which read any text, each accepts one exact form and names what it
// accepts otherwise.
namespace calc {

// Why a value was refused: the text after "ARGUMENT "VALUE": ".
struct Refusal {
    std::string reason;
};

template <typename T>
using Reading = std::variant<T, Refusal>;

// A quartz frequency as the window holds it, in Hz.
struct Quartz {
    double hz = 0;
};

// A decimal number (digits with at most one '.', at least one digit, then an
// optional exponent 'e' or 'E' with an optional sign), no sign, no blanks,
// then an optional unit: none or MHz for megahertz, kHz, Hz; the unit's case
// does not matter. The MHz are read and scaled as the window reads its
// quartz field, so "11.0592" is the window's 11.0592 to the bit; Hz and kHz
// are read with the same reading and scaled in extended precision. Refused:
// anything else, 0, and a frequency beyond the range of a double.
Reading<Quartz> readQuartz(std::string_view text);

// A baud rate: decimal digits only, 1 to 2147483647.
Reading<std::int32_t> readRate(std::string_view text);

// Baud rates separated by commas, at least one.
Reading<std::vector<std::int32_t>> readRates(std::string_view text);

// A tolerance in percent: a decimal number as for the quartz, optionally
// followed by '%'; 0 is allowed.
Reading<double> readTolerance(std::string_view text);

// What each reading accepts, for the messages and --help.
inline constexpr std::string_view kQuartzAccepts =
    "a frequency above 0 in MHz (11.0592) or with a unit Hz, kHz or MHz (11059200Hz, 11.0592MHz)";
inline constexpr std::string_view kRateAccepts = "a whole number of baud from 1 to 2147483647";
inline constexpr std::string_view kTolerancePercentAccepts =
    "a percentage of 0 or more (2, 0.5, 1.5%)";

}  // namespace calc
