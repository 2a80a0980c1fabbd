/*
 * Scales whole numbers by a ratio, in 64 bits so that the product of two ints cannot overflow.
 */
#include "view_support/design.h"

#include <cstdint>

namespace view_support {

int mulDiv(int value, int numerator, int denominator) {
    if (denominator == 0) return value;
    std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    std::int64_t divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const std::int64_t half = divisor / 2;
    // Halves round on the positive value: -7 * 1 / 2 gives -((7 + 1) / 2) = -4.
    return static_cast<int>(product >= 0 ? (product + half) / divisor
                                         : -((-product + half) / divisor));
}

}  // namespace view_support
