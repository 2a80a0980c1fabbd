#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "numbers/bit_cast.h"

// numbers::Extended: the x87 80-bit extended format at 64-bit precision,
// rounding to nearest with ties to even, in integer arithmetic only, so that
// every processor computes the same bits. Operations never trap: an overflow
// gives infinity, an invalid operation NaN, a division by zero infinity; the
// callers check for what they treat as a fault.
#if defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64 && __LDBL_MAX_EXP__ == 16384
#define TAVOLIN_X87_LONG_DOUBLE 1
#else
#define TAVOLIN_X87_LONG_DOUBLE 0
#endif

namespace numbers {

namespace detail {

// The integer types an Extended takes exactly.
template <typename T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

// A 128-bit unsigned value as two halves.
struct Wide {
    std::uint64_t high;
    std::uint64_t low;
};

constexpr Wide multiplyWide(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLow = a & 0xffffffffu;
    const std::uint64_t aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xffffffffu;
    const std::uint64_t bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xffffffffu) + (highLow & 0xffffffffu);
    return {aHigh * bHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xffffffffu)};
}

// (high * 2^64 + low) / divisor for a divisor with its top bit set and
// high < divisor, so the quotient fits in 64 bits; by 32-bit digits
// (Knuth's algorithm D for two digits).
constexpr std::uint64_t divideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                   std::uint64_t& remainder) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t divisorHigh = divisor >> 32;
    const std::uint64_t divisorLow = divisor & 0xffffffffu;
    const std::uint64_t lowHigh = low >> 32;
    const std::uint64_t lowLow = low & 0xffffffffu;

    std::uint64_t q1 = high / divisorHigh;
    std::uint64_t rest = high - q1 * divisorHigh;
    while (q1 >= kBase || q1 * divisorLow > kBase * rest + lowHigh) {
        --q1;
        rest += divisorHigh;
        if (rest >= kBase) break;
    }
    const std::uint64_t middle = high * kBase + lowHigh - q1 * divisor;
    std::uint64_t q0 = middle / divisorHigh;
    rest = middle - q0 * divisorHigh;
    while (q0 >= kBase || q0 * divisorLow > kBase * rest + lowLow) {
        --q0;
        rest += divisorHigh;
        if (rest >= kBase) break;
    }
    remainder = middle * kBase + lowLow - q0 * divisor;
    return q1 * kBase + q0;
}

// A divisor with its top bit set and its reciprocal floor((2^128 - 1) / d) -
// 2^64, with which a division takes two multiplications and no hardware
// divide (Moeller and Granlund, "Improved division by invariant integers").
struct Reciprocal {
    std::uint64_t divisor;
    std::uint64_t inverse;
};

constexpr Reciprocal reciprocalOf(std::uint64_t divisor) {
    std::uint64_t remainder = 0;
    return {divisor, divideWide(~divisor, ~std::uint64_t{0}, divisor, remainder)};
}

// The same quotient and remainder as divideWide by reciprocal.divisor.
constexpr std::uint64_t divideWide(std::uint64_t high, std::uint64_t low,
                                   const Reciprocal& reciprocal, std::uint64_t& remainder) {
    const Wide product = multiplyWide(reciprocal.inverse, high);
    const std::uint64_t q0 = product.low + low;
    std::uint64_t q1 = product.high + high + 1 + (q0 < low ? 1 : 0);
    std::uint64_t r = low - q1 * reciprocal.divisor;
    if (r > q0) {
        --q1;
        r += reciprocal.divisor;
    }
    if (r >= reciprocal.divisor) {
        ++q1;
        r -= reciprocal.divisor;
    }
    remainder = r;
    return q1;
}

}  // namespace detail

class Extended {
public:
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr std::uint16_t kMaxExponent = 0x7fff;
    static constexpr int kBias = 16383;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

    // +0.
    constexpr Extended() = default;

    // Every integer up to 64 bits is exact. Implicit, as for the hardware type.
    template <detail::Integer T>
    constexpr Extended(T value) {  // NOLINT(google-explicit-constructor)
        bool negative = false;
        if constexpr (std::is_signed_v<T>) negative = value < 0;
        const auto magnitude =
            negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        *this = fromUnsigned(negative, magnitude);
    }

    // Exact, as the x87 widens a double; a NaN stays a NaN (quiet).
    constexpr Extended(double value) {  // NOLINT(google-explicit-constructor)
        const auto bits = bitCast<std::uint64_t>(value);
        const bool negative = (bits >> 63) != 0;
        const auto exponent = static_cast<int>((bits >> 52) & 0x7ff);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        const std::uint16_t sign = negative ? kSignBit : 0;
        if (exponent == 0x7ff) {
            *this = fraction == 0 ? fromBits(sign | kMaxExponent, kIntegerBit)
                                  : fromBits(sign | kMaxExponent,
                                             kIntegerBit | (kIntegerBit >> 1) | (fraction << 11));
        } else if (exponent != 0) {
            *this = fromBits(static_cast<std::uint16_t>(sign | (exponent - 1023 + kBias)),
                             (fraction | (std::uint64_t{1} << 52)) << 11);
        } else if (fraction != 0) {
            // fraction * 2^-1074 with the fraction's top bit moved to bit 63.
            const int shift = std::countl_zero(fraction);
            *this = fromBits(static_cast<std::uint16_t>(sign | (kBias + 63 - 1074 - shift)),
                             fraction << shift);
        } else {
            *this = fromBits(sign, 0);
        }
    }

    // The value of the sign-and-exponent word and the significand as the x87
    // stores them.
    static constexpr Extended fromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
        Extended x;
        x.signAndExponent_ = signAndExponent;
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t signAndExponent() const { return signAndExponent_; }
    constexpr std::uint64_t significand() const { return significand_; }
    // The biased exponent, 0 for zeros and denormals.
    constexpr int biasedExponent() const { return signAndExponent_ & kMaxExponent; }

    static constexpr Extended infinity() { return fromBits(kMaxExponent, kIntegerBit); }
    // The x87's default NaN, the "real indefinite".
    static constexpr Extended indefinite() {
        return fromBits(kSignBit | kMaxExponent, kIntegerBit | (kIntegerBit >> 1));
    }
    static constexpr Extended largest() { return fromBits(kMaxExponent - 1, ~std::uint64_t{0}); }

#if TAVOLIN_X87_LONG_DOUBLE
    // Bit for bit, where long double is the x87 type.
    explicit Extended(long double value);
    explicit operator long double() const;
#endif

    // A value with the rounding of the environment: sign * significand *
    // 2^(exponent - kBias - 63) rounded to 64 bits, where `extra` holds the
    // bits below the significand (its top bit the first one, any further
    // nonzero bits as a nonzero rest). The significand must have its top bit
    // set. Exponents at or below 0 give denormals or 0, large ones infinity.
    static constexpr Extended round(bool negative, int exponent, std::uint64_t significand,
                                    std::uint64_t extra) {
        const std::uint16_t sign = negative ? kSignBit : 0;
        if (exponent <= 0) {
            const int shift = 1 - exponent;
            if (shift < 64) {
                extra = (significand << (64 - shift)) | (extra != 0 ? 1 : 0);
                significand >>= shift;
            } else {
                extra =
                    (shift == 64 ? significand : (significand != 0 ? 1 : 0)) | (extra != 0 ? 1 : 0);
                significand = 0;
            }
            exponent = 0;
            if (extra > kIntegerBit || (extra == kIntegerBit && (significand & 1) != 0)) {
                ++significand;
            }
            // A carry into the integer bit makes the smallest normal value.
            return fromBits(sign | static_cast<std::uint16_t>((significand & kIntegerBit) != 0),
                            significand);
        }
        if (extra > kIntegerBit || (extra == kIntegerBit && (significand & 1) != 0)) {
            ++significand;
            if (significand == 0) {
                significand = kIntegerBit;
                ++exponent;
            }
        }
        if (exponent >= kMaxExponent) return fromBits(sign | kMaxExponent, kIntegerBit);
        return fromBits(static_cast<std::uint16_t>(sign | exponent), significand);
    }

    friend constexpr bool isNaN(Extended x) {
        return x.biasedExponent() == kMaxExponent && (x.significand_ << 1) != 0;
    }
    friend constexpr bool isInfinite(Extended x) {
        return x.biasedExponent() == kMaxExponent && (x.significand_ << 1) == 0;
    }
    friend constexpr bool isFinite(Extended x) {
        return x.biasedExponent() != kMaxExponent;
    }
    friend constexpr bool isZero(Extended x) {
        return isFinite(x) && x.significand_ == 0;
    }
    friend constexpr bool signBit(Extended x) {
        return (x.signAndExponent_ & kSignBit) != 0;
    }

    friend constexpr Extended operator-(Extended x) {
        x.signAndExponent_ ^= kSignBit;
        return x;
    }
    friend constexpr Extended abs(Extended x) {
        x.signAndExponent_ &= kMaxExponent;
        return x;
    }

    friend constexpr Extended operator+(Extended a, Extended b) {
        return signBit(a) == signBit(b) ? addMagnitudes(a, b, signBit(a))
                                        : subtractMagnitudes(a, b, signBit(a));
    }
    friend constexpr Extended operator-(Extended a, Extended b) {
        return signBit(a) == signBit(b) ? subtractMagnitudes(a, b, signBit(a))
                                        : addMagnitudes(a, b, signBit(a));
    }
    friend constexpr Extended operator*(Extended a, Extended b) {
        const bool negative = signBit(a) != signBit(b);
        if (!isFinite(a) || !isFinite(b)) {
            if (isNaN(a) || isNaN(b)) return propagateNaN(a, b);
            if (isZero(a) || isZero(b)) return indefinite();
            return fromBits(sign(negative) | kMaxExponent, kIntegerBit);
        }
        if (isZero(a) || isZero(b)) return fromBits(sign(negative), 0);
        const Normalized x = normalize(a);
        const Normalized y = normalize(b);
        detail::Wide product = detail::multiplyWide(x.significand, y.significand);
        int exponent = x.exponent + y.exponent - kBias + 1;
        if ((product.high & kIntegerBit) == 0) {
            product = {(product.high << 1) | (product.low >> 63), product.low << 1};
            --exponent;
        }
        return round(negative, exponent, product.high, product.low);
    }
    friend constexpr Extended operator/(Extended a, Extended b) {
        return quotient(a, b,
                        [](std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                           std::uint64_t& remainder) {
                            return detail::divideWide(high, low, divisor, remainder);
                        });
    }

    // a / b for a divisor whose significand's reciprocal is known: the same
    // value, faster.
    friend constexpr Extended divideByReciprocal(Extended a, Extended b,
                                                 detail::Reciprocal reciprocal) {
        return quotient(a, b,
                        [reciprocal](std::uint64_t high, std::uint64_t low, std::uint64_t,
                                     std::uint64_t& remainder) {
                            return detail::divideWide(high, low, reciprocal, remainder);
                        });
    }

    // The reciprocal of a finite nonzero value's significand, for divideByReciprocal.
    friend constexpr detail::Reciprocal reciprocalOf(Extended b) {
        return detail::reciprocalOf(normalize(b).significand);
    }

    constexpr Extended& operator+=(Extended b) {
        return *this = *this + b;
    }
    constexpr Extended& operator-=(Extended b) {
        return *this = *this - b;
    }
    constexpr Extended& operator*=(Extended b) {
        return *this = *this * b;
    }
    constexpr Extended& operator/=(Extended b) {
        return *this = *this / b;
    }

    // NaN is unordered, -0 equals +0.
    friend constexpr std::partial_ordering operator<=>(Extended a, Extended b) {
        if (isNaN(a) || isNaN(b)) return std::partial_ordering::unordered;
        if (isZero(a) && isZero(b)) return std::partial_ordering::equivalent;
        const std::uint64_t magnitudeA = a.significand_;
        const std::uint64_t magnitudeB = b.significand_;
        const int exponentA = a.biasedExponent();
        const int exponentB = b.biasedExponent();
        if (signBit(a) != signBit(b)) {
            return signBit(a) ? std::partial_ordering::less : std::partial_ordering::greater;
        }
        std::partial_ordering order = std::partial_ordering::equivalent;
        if (exponentA != exponentB) {
            order = exponentA < exponentB ? std::partial_ordering::less
                                          : std::partial_ordering::greater;
        } else if (magnitudeA != magnitudeB) {
            order = magnitudeA < magnitudeB ? std::partial_ordering::less
                                            : std::partial_ordering::greater;
        }
        return signBit(a) ? 0 <=> order : order;
    }
    friend constexpr bool operator==(Extended a, Extended b) {
        return (a <=> b) == std::partial_ordering::equivalent;
    }

    // The nearest double, ties to even; beyond the double range infinity, below
    // it a denormal or 0. A NaN gives a NaN.
    friend constexpr double nearestDouble(Extended x) {
        const std::uint64_t sign = signBit(x) ? std::uint64_t{1} << 63 : 0;
        if (!isFinite(x)) {
            const std::uint64_t payload = isNaN(x) ? (x.significand_ << 1) >> 12 : 0;
            return bitCast<double>(sign | (std::uint64_t{0x7ff} << 52) | payload |
                                   (isNaN(x) ? std::uint64_t{1} << 51 : 0));
        }
        if (isZero(x)) return bitCast<double>(sign);
        const Normalized n = normalize(x);
        const int exponent = n.exponent - kBias + 1023;  // of the double, biased
        if (exponent >= 0x7ff) return bitCast<double>(sign | (std::uint64_t{0x7ff} << 52));
        std::uint64_t kept;
        std::uint64_t extra;
        if (exponent >= 1) {
            kept = n.significand >> 11;
            extra = n.significand << 53;
        } else {
            const int shift = 12 - exponent;
            if (shift < 64) {
                kept = n.significand >> shift;
                extra = n.significand << (64 - shift);
            } else {
                kept = 0;
                extra = shift == 64 ? n.significand : 1;
            }
        }
        if (extra > kIntegerBit || (extra == kIntegerBit && (kept & 1) != 0)) ++kept;
        // kept holds the implicit bit for normal results, so adding it to the
        // exponent field carries a rounding up into the next binade.
        const std::uint64_t biased = exponent >= 1 ? static_cast<std::uint64_t>(exponent - 1) : 0;
        const std::uint64_t bits = (biased << 52) + kept;
        if (bits >= std::uint64_t{0x7ff} << 52) {
            return bitCast<double>(sign | (std::uint64_t{0x7ff} << 52));
        }
        return bitCast<double>(sign | bits);
    }

    // The nearest integer, ties to even; nothing when it lies outside the
    // 64-bit signed range or the value is not finite.
    friend constexpr std::optional<std::int64_t> nearestInt64(Extended x) {
        if (!isFinite(x)) return std::nullopt;
        if (isZero(x)) return 0;
        const Normalized n = normalize(x);
        // |x| = significand * 2^-shift.
        const int shift = kBias + 63 - n.exponent;
        std::uint64_t magnitude;
        if (shift <= 0) {
            if (shift < 0) return std::nullopt;
            magnitude = n.significand;
        } else {
            std::uint64_t extra;
            if (shift < 64) {
                magnitude = n.significand >> shift;
                extra = n.significand << (64 - shift);
            } else {
                magnitude = 0;
                extra = shift == 64 ? n.significand : 1;
            }
            if (extra > kIntegerBit || (extra == kIntegerBit && (magnitude & 1) != 0)) {
                ++magnitude;
            }
        }
        if (signBit(x)) {
            if (magnitude > kIntegerBit) return std::nullopt;
            return static_cast<std::int64_t>(0 - magnitude);
        }
        if (magnitude >= kIntegerBit) return std::nullopt;
        return static_cast<std::int64_t>(magnitude);
    }

private:
    // A finite nonzero value as significand * 2^(exponent - kBias - 63) with
    // the significand's top bit set; denormals get exponents below 1.
    struct Normalized {
        std::uint64_t significand;
        int exponent;
    };

    static constexpr std::uint16_t sign(bool negative) {
        return negative ? kSignBit : 0;
    }

    // a / b with the significands divided by `divide(high, low, divisor,
    // remainder)`, a 128-by-64-bit division.
    template <typename Divide>
    static constexpr Extended quotient(Extended a, Extended b, Divide divide) {
        const bool negative = signBit(a) != signBit(b);
        if (!isFinite(a) || !isFinite(b)) {
            if (isNaN(a) || isNaN(b)) return propagateNaN(a, b);
            if (!isFinite(a) && !isFinite(b)) return indefinite();
            return isFinite(a) ? fromBits(sign(negative), 0)
                               : fromBits(sign(negative) | kMaxExponent, kIntegerBit);
        }
        if (isZero(b)) {
            return isZero(a) ? indefinite() : fromBits(sign(negative) | kMaxExponent, kIntegerBit);
        }
        if (isZero(a)) return fromBits(sign(negative), 0);
        const Normalized x = normalize(a);
        const Normalized y = normalize(b);
        int exponent = x.exponent - y.exponent + kBias;
        std::uint64_t remainder = 0;
        std::uint64_t q = 0;
        if (x.significand >= y.significand) {
            q = divide(x.significand >> 1, x.significand << 63, y.significand, remainder);
        } else {
            q = divide(x.significand, 0, y.significand, remainder);
            --exponent;
        }
        // The first bit below the quotient is set when 2 * remainder >= divisor.
        std::uint64_t extra = 0;
        if (remainder != 0) {
            const std::uint64_t rest = y.significand - remainder;
            extra = remainder > rest ? kIntegerBit | 1 : remainder == rest ? kIntegerBit : 1;
        }
        return round(negative, exponent, q, extra);
    }

    static constexpr Normalized normalize(Extended x) {
        const int biased = x.biasedExponent();
        if (biased != 0 && (x.significand_ & kIntegerBit) != 0) return {x.significand_, biased};
        const int shift = std::countl_zero(x.significand_);
        return {x.significand_ << shift, (biased == 0 ? 1 : biased) - shift};
    }

    static constexpr Extended fromUnsigned(bool negative, std::uint64_t magnitude) {
        if (magnitude == 0) return {};
        const int shift = std::countl_zero(magnitude);
        return fromBits(static_cast<std::uint16_t>(sign(negative) | (kBias + 63 - shift)),
                        magnitude << shift);
    }

    // The x87 returns the NaN operand, quieted; of two, a quiet one before a
    // signalling one, else the one with the larger significand.
    static constexpr Extended propagateNaN(Extended a, Extended b) {
        constexpr std::uint64_t kQuiet = kIntegerBit >> 1;
        Extended nan = isNaN(a) ? a : b;
        if (isNaN(a) && isNaN(b)) {
            const bool quietA = (a.significand_ & kQuiet) != 0;
            const bool quietB = (b.significand_ & kQuiet) != 0;
            if (quietA != quietB) {
                nan = quietA ? a : b;
            } else if (a.significand_ != b.significand_) {
                nan = a.significand_ > b.significand_ ? a : b;
            } else {
                nan = signBit(a) ? b : a;
            }
        }
        return fromBits(nan.signAndExponent_, nan.significand_ | kIntegerBit | kQuiet);
    }

    // |a| + |b| with the given sign.
    static constexpr Extended addMagnitudes(Extended a, Extended b, bool negative) {
        if (!isFinite(a) || !isFinite(b)) {
            if (isNaN(a) || isNaN(b)) return propagateNaN(a, b);
            return fromBits(sign(negative) | kMaxExponent, kIntegerBit);
        }
        if (isZero(b)) return isZero(a) ? fromBits(sign(negative), 0) : withSign(a, negative);
        if (isZero(a)) return withSign(b, negative);
        Normalized x = normalize(a);
        Normalized y = normalize(b);
        if (x.exponent < y.exponent) {
            const Normalized t = x;
            x = y;
            y = t;
        }
        const int distance = x.exponent - y.exponent;
        std::uint64_t small = y.significand;
        std::uint64_t extra = 0;
        shiftRightJam(small, extra, distance);
        std::uint64_t sum = x.significand + small;
        int exponent = x.exponent;
        if (sum < x.significand) {  // carry out of the top bit
            extra = (sum << 63) | (extra >> 1) | (extra & 1);
            sum = (sum >> 1) | kIntegerBit;
            ++exponent;
        }
        return round(negative, exponent, sum, extra);
    }

    // |a| - |b| with the given sign for a positive difference; an exact zero
    // is +0.
    static constexpr Extended subtractMagnitudes(Extended a, Extended b, bool negative) {
        if (!isFinite(a) || !isFinite(b)) {
            if (isNaN(a) || isNaN(b)) return propagateNaN(a, b);
            if (!isFinite(a) && !isFinite(b)) return indefinite();
            return isFinite(a) ? withSign(b, !negative) : withSign(a, negative);
        }
        if (isZero(b)) return isZero(a) ? fromBits(0, 0) : withSign(a, negative);
        if (isZero(a)) return withSign(b, !negative);
        Normalized x = normalize(a);
        Normalized y = normalize(b);
        if (x.exponent < y.exponent ||
            (x.exponent == y.exponent && x.significand < y.significand)) {
            const Normalized t = x;
            x = y;
            y = t;
            negative = !negative;
        }
        if (x.exponent == y.exponent && x.significand == y.significand) return fromBits(0, 0);
        const int distance = x.exponent - y.exponent;
        std::uint64_t small = y.significand;
        std::uint64_t extra = 0;
        shiftRightJam(small, extra, distance);
        // (x.significand, 0) - (small, extra) as 128 bits.
        std::uint64_t high = x.significand - small - (extra != 0 ? 1 : 0);
        std::uint64_t low = 0 - extra;
        int exponent = x.exponent;
        if (high == 0) {
            high = low;
            low = 0;
            exponent -= 64;
        }
        const int shift = std::countl_zero(high);
        if (shift != 0) {
            high = (high << shift) | (low >> (64 - shift));
            low <<= shift;
            exponent -= shift;
        }
        return round(negative, exponent, high, low);
    }

    static constexpr Extended withSign(Extended x, bool negative) {
        return fromBits(
            static_cast<std::uint16_t>((x.signAndExponent_ & kMaxExponent) | sign(negative)),
            x.significand_);
    }

    // Shifts the significand right by `distance` into `extra` (zero on
    // entry), keeping every lost bit as a nonzero rest.
    static constexpr void shiftRightJam(std::uint64_t& significand, std::uint64_t& extra,
                                        int distance) {
        if (distance == 0) return;
        if (distance < 64) {
            extra = significand << (64 - distance);
            significand >>= distance;
            return;
        }
        // The bits stay exact down to 128 places: a difference may still move
        // up by one place after the subtraction.
        if (distance == 64) {
            extra = significand;
        } else if (distance < 128) {
            extra =
                (significand >> (distance - 64)) | ((significand << (128 - distance)) != 0 ? 1 : 0);
        } else {
            extra = significand != 0 ? 1 : 0;
        }
        significand = 0;
    }

    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

// Also for qualified calls, numbers::isNaN(x).
constexpr bool isNaN(Extended x);
constexpr bool isInfinite(Extended x);
constexpr bool isFinite(Extended x);
constexpr bool isZero(Extended x);
constexpr bool signBit(Extended x);
constexpr Extended abs(Extended x);
constexpr double nearestDouble(Extended x);
constexpr std::optional<std::int64_t> nearestInt64(Extended x);
constexpr detail::Reciprocal reciprocalOf(Extended b);

namespace detail {

// A nonnegative integer of up to 400 limbs of 32 bits, for the exact
// conversion of decimal constants at compile time.
class ConstantInteger {
public:
    constexpr explicit ConstantInteger(std::uint64_t value) {
        limbs_[0] = static_cast<std::uint32_t>(value);
        limbs_[1] = static_cast<std::uint32_t>(value >> 32);
        size_ = limbs_[1] != 0 ? 2 : 1;
    }

    constexpr void multiply(std::uint32_t factor, std::uint32_t addend = 0) {
        std::uint64_t carry = addend;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
    }

    constexpr void multiplyByPowerOfFive(int n) {
        for (; n >= 13; n -= 13)
            multiply(1220703125u);  // 5^13, the largest power below 2^32
        std::uint32_t rest = 1;
        for (; n > 0; --n)
            rest *= 5;
        multiply(rest);
    }

    constexpr void shiftLeft(int bits) {
        const int limbs = bits / 32;
        const int shift = bits % 32;
        std::uint32_t next[kCapacity] = {};
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t moved = std::uint64_t{limbs_[i]} << shift;
            next[i + limbs] |= static_cast<std::uint32_t>(moved);
            next[i + limbs + 1] |= static_cast<std::uint32_t>(moved >> 32);
        }
        size_ += limbs + 1;
        for (int i = 0; i < size_; ++i)
            limbs_[i] = next[i];
        trim();
    }

    constexpr void subtract(const ConstantInteger& other) {
        std::int64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            const std::int64_t difference = std::int64_t{limbs_[i]} - borrow -
                                            (i < other.size_ ? std::int64_t{other.limbs_[i]} : 0);
            limbs_[i] = static_cast<std::uint32_t>(difference);
            borrow = difference < 0 ? 1 : 0;
        }
        trim();
    }

    constexpr int compare(const ConstantInteger& other) const {
        if (size_ != other.size_) return size_ < other.size_ ? -1 : 1;
        for (int i = size_ - 1; i >= 0; --i) {
            if (limbs_[i] != other.limbs_[i]) return limbs_[i] < other.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

    constexpr bool isZero() const { return size_ == 1 && limbs_[0] == 0; }

    // floor(log2(value)) + 1; 0 for 0.
    constexpr int bitLength() const {
        return 32 * (size_ - 1) + 32 - std::countl_zero(limbs_[size_ - 1]);
    }

private:
    static constexpr int kCapacity = 400;

    constexpr void trim() {
        while (size_ > 1 && limbs_[size_ - 1] == 0)
            --size_;
    }

    std::uint32_t limbs_[kCapacity] = {};
    int size_ = 1;
};

// The extended value nearest to a constant: decimal digits with an optional
// point, then optionally 'e' or 'E', a sign and exponent digits; or "0x",
// hexadecimal digits with an optional point and 'p' with a binary exponent.
// Digit separators (') are skipped.
constexpr Extended parseConstant(const char* text) {
    const bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* p = hex ? text + 2 : text;
    const std::uint32_t base = hex ? 16 : 10;
    auto digitValue = [](char c) {
        return static_cast<std::uint32_t>(c >= 'a'   ? c - 'a' + 10
                                          : c >= 'A' ? c - 'A' + 10
                                                     : c - '0');
    };
    auto isExponentMark = [hex](char c) {
        return hex ? c == 'p' || c == 'P' : c == 'e' || c == 'E';
    };
    ConstantInteger digits(0);
    int fractionDigits = 0;
    bool point = false;
    for (; *p != '\0' && !isExponentMark(*p); ++p) {
        if (*p == '.') {
            point = true;
        } else if (*p != '\'') {
            digits.multiply(base, digitValue(*p));
            fractionDigits += point ? 1 : 0;
        }
    }
    int exponent = 0;
    if (*p != '\0') {
        ++p;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        for (; *p != '\0'; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (negative) exponent = -exponent;
    }
    // value = digits * 10^k, or digits * 2^binary for a hexadecimal constant.
    const int k = hex ? 0 : exponent - fractionDigits;
    const int binary = hex ? exponent - 4 * fractionDigits : k;
    if (digits.isZero()) return {};
    // value = numerator / denominator * 2^binary with numerator = digits *
    // 5^k for k >= 0, denominator = 5^-k for k < 0.
    ConstantInteger numerator = digits;
    ConstantInteger denominator(1);
    if (k >= 0) {
        numerator.multiplyByPowerOfFive(k);
    } else {
        denominator.multiplyByPowerOfFive(-k);
    }
    // Scale by 2^shift so that 1 <= numerator / denominator < 2.
    int shift = denominator.bitLength() - numerator.bitLength();
    if (shift > 0) {
        numerator.shiftLeft(shift);
    } else if (shift < 0) {
        denominator.shiftLeft(-shift);
    }
    if (numerator.compare(denominator) < 0) {
        numerator.shiftLeft(1);
        ++shift;
    }
    // 64 bits of the quotient, then the first bit below them and whether
    // anything remains.
    std::uint64_t significand = 0;
    std::uint64_t extra = 0;
    for (int bit = 0; bit < 65; ++bit) {
        const bool one = numerator.compare(denominator) >= 0;
        if (one) numerator.subtract(denominator);
        numerator.shiftLeft(1);
        if (bit < 64) {
            significand = (significand << 1) | (one ? 1 : 0);
        } else if (one) {
            extra = Extended::kIntegerBit;
        }
    }
    if (!numerator.isZero()) extra |= 1;
    return Extended::round(false, Extended::kBias + binary - shift, significand, extra);
}

}  // namespace detail

namespace literals {

// 1.2e-5_ext is the extended value nearest to 12 / 10^6, the same bits as the
// x87 literal 1.2e-5L, made at compile time; 0x1p-64_ext is 2^-64.
consteval Extended operator""_ext(const char* text) {
    return detail::parseConstant(text);
}

}  // namespace literals

}  // namespace numbers
