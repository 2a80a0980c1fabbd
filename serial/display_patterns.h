#pragma once

#include "numbers/patterns.h"

// The patterns that show the calculator's results as the window does: a
// front-end that formats the values with them shows the window's texts.
namespace serial::pattern {
inline constexpr numbers::DisplayPattern Grouped7{"#,###,##0"};   // a rate of modes 0 and 2
inline constexpr numbers::DisplayPattern Grouped6{"###,##0"};     // a rate of modes 1 and 3
inline constexpr numbers::DisplayPattern Percent{"###0.00"};      // a deviation, before its "%"
inline constexpr numbers::DisplayPattern Megahertz{"##0.#####"};  // a frequency in MHz
}  // namespace serial::pattern
