#include "numbers/faults.h"

#include <optional>

namespace numbers {

const char* FloatingPointFault::what() const noexcept {
    switch (kind_) {
        case FaultKind::Overflow:
            return "floating-point overflow";
        case FaultKind::InvalidOperation:
            return "invalid floating-point operation";
    }
    return "floating-point fault";
}

double toDouble(Extended value) {
    // From 2^1024 - 2^970, halfway between the largest double and 2^1024, the
    // nearest-even rounding gives infinity; below it, the largest double.
    constexpr Extended kOverflowThreshold = Extended::fromBits(0x43fe, 0xfffffffffffffc00);
    // Infinities would also pass the magnitude comparison, so isFinite keeps them from raising
    // Overflow; they and NaN go on to nearestDouble.
    if (isFinite(value) && abs(value) >= kOverflowThreshold) {
        throw FloatingPointFault(FaultKind::Overflow);
    }
    return nearestDouble(value);
}

std::int64_t roundToInt64(Extended value) {
    const std::optional<std::int64_t> rounded = nearestInt64(value);
    // An empty optional must not be dereferenced, so this test comes first.
    if (!rounded) throw FloatingPointFault(FaultKind::InvalidOperation);
    return *rounded;
}

}  // namespace numbers
