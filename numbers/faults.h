#pragma once

#include <cstdint>
#include <exception>

#include "numbers/extended.h"

namespace numbers {

enum class FaultKind { Overflow, InvalidOperation };

// An arithmetic fault of the extended environment. what() names the kind for a
// diagnostic; the texts a user reads belong to the layer that shows them.
class FloatingPointFault : public std::exception {
public:
    explicit FloatingPointFault(FaultKind kind) noexcept : kind_(kind) {}
    FaultKind kind() const noexcept { return kind_; }
    const char* what() const noexcept override;

private:
    FaultKind kind_;
};

// Narrows to the nearest double, ties to even. A finite magnitude above the
// largest double raises Overflow; infinities pass; tiny values become a
// denormal or 0 without a fault.
double toDouble(Extended value);

// Rounds to the nearest integer, ties to even. Raises InvalidOperation when
// the rounded value lies outside the 64-bit signed range (NaN and infinities
// included).
std::int64_t roundToInt64(Extended value);

}  // namespace numbers
