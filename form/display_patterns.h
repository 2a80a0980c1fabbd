#pragma once

#include "numbers/patterns.h"
#include "serial/display_patterns.h"

// The display patterns the pages use: the calculator's, and the frequency
// with its unit of the quartz page's table.
namespace form::pattern {
using serial::pattern::Grouped6;
using serial::pattern::Grouped7;
using serial::pattern::Megahertz;
using serial::pattern::Percent;
inline constexpr numbers::DisplayPattern MegahertzUnit{"##0.#####\" MHz\""};
inline constexpr const numbers::DisplayPattern* kAll[] = {&Grouped7, &Grouped6, &Percent,
                                                          &Megahertz, &MegahertzUnit};
}  // namespace form::pattern
