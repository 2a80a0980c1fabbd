#include "numbers/faults.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace numbers {

const char* FloatingPointFault::what() const noexcept {
    switch (kind_) {
        case FaultKind::Overflow:
            return "Gleitkommaüberlauf";
        case FaultKind::InvalidOperation:
            return "Ungültige Gleitkommaoperation";
        case FaultKind::DivisionByZero:
            return "Gleitkommadivision durch Null";
    }
    return "";
}

double toDouble(long double value) {
    // From 2^1024 - 2^970, halfway between the largest double and 2^1024, the
    // nearest-even rounding gives infinity; below it, the largest double.
    constexpr long double kOverflowThreshold = 0x1.fffffffffffff8p1023L;
    if (std::isfinite(value) && std::fabs(value) >= kOverflowThreshold) {
        throw FloatingPointFault(FaultKind::Overflow);
    }
    return static_cast<double>(value);
}

std::int64_t roundToInt64(long double value) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const long double magnitude = std::fabs(value);
    if (!(magnitude < 0x1p63L)) {  // NaN included
        if (value == -0x1p63L) return kMin;
        throw FloatingPointFault(FaultKind::InvalidOperation);
    }
    // In [2^63, 2^64] the unit step is 1, so the sum is the magnitude rounded
    // to an integer, ties to even, plus 2^63; its significand holds exactly
    // that, unless the rounding reached 2^64 (for 2^63 - 0.5). Reading the
    // significand avoids a conversion, which would switch the x87 rounding mode.
    const long double sum = magnitude + 0x1p63L;
    if (sum == 0x1p64L) {
        if (value < 0) return kMin;
        throw FloatingPointFault(FaultKind::InvalidOperation);
    }
    std::uint64_t significand;
    std::memcpy(&significand, &sum, sizeof significand);
    const std::uint64_t rounded = significand - (std::uint64_t{1} << 63);
    return static_cast<std::int64_t>(value < 0 ? 0 - rounded : rounded);
}

}  // namespace numbers
