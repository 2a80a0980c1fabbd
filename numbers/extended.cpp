#include "numbers/extended.h"

#include <cstring>

namespace numbers {

#if TAVOLIN_X87_LONG_DOUBLE
// The x87 layout: the 64-bit significand, then the sign and exponent word.
Extended::Extended(long double value) {
    std::memcpy(&significand_, &value, sizeof significand_);
    std::memcpy(&signAndExponent_, reinterpret_cast<const unsigned char*>(&value) + 8,
                sizeof signAndExponent_);
}

Extended::operator long double() const {
    long double value = 0;
    std::memcpy(&value, &significand_, sizeof significand_);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &signAndExponent_,
                sizeof signAndExponent_);
    return value;
}
#endif

}  // namespace numbers
