#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace calc {

// The exit statuses a build can use.
inline constexpr int kWithinTolerance = 0;
inline constexpr int kOutOfTolerance = 1;
inline constexpr int kUsageError = 2;

// Runs tavolin-calc on the arguments after the program's name. The answer
// is computed whole before a byte goes to `out`; an error is one line on
// `err` and nothing on `out`.
int runCalc(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace calc
