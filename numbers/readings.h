#pragma once

#include <cstdint>
#include <string_view>

#include "numbers/extended.h"

namespace numbers {

// The integer reading of a field text: never fails; see readings.cpp for the rules.
std::int32_t readInteger(std::string_view text);

// The real reading of a field text in extended precision. Raises
// FloatingPointFault(Overflow) when the digits or the scaled value exceed the
// extended range; an exponent far out of range gives infinity or 0 instead.
Extended readReal(std::string_view text);

}  // namespace numbers
