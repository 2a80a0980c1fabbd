#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "numbers/bit_cast.h"
#include "numbers/contract.h"
#include "numbers/literal_parser.h"
#include "numbers/wide_integer.h"

// numbers::Extended: the x87 80-bit extended format at 64-bit precision,
// rounding to nearest with ties to even, in integer arithmetic only, so that
// every processor computes the same bits: those of the x87. Operations never
// trap; the callers check for what they treat as a fault.
//
//   Extended                   x87          rule
//   a + b, a - b               FADD, FSUB   rounded once; an exact zero difference is +0
//   a * b                      FMUL         rounded once
//   a / b, divideByReciprocal  FDIV         rounded once; a nonzero x / 0 is infinity
//   -a, abs(a)                 FCHS, FABS   the sign bit only, a NaN's too
//   a <=> b, a == b            FUCOMI       NaN is unordered, -0 equals +0
//   Extended(integer)          FILD         exact
//   Extended(double)           FLD m64      exact; a NaN keeps its payload, quieted
//   nearestDouble(a)           FSTP m64     ties to even; a NaN keeps its payload's top bits
//   nearestInt64(a)            FISTP m64    ties to even; nothing where the x87 signals an
//                                           invalid operation (out of range, NaN, infinity)
//   1.2e-5_ext                 1.2e-5L      the nearest value, ties to even, at compile time
//
// Every arithmetic operation
// - rounds the exact result once, in Extended::round: below the normal range
//   to a denormal or 0, above it to infinity of the result's sign;
// - passes a NaN operand on, quieted; of two, the one the x87 chooses;
// - gives the default NaN, the x87's "real indefinite", for an invalid
//   operation (inf - inf, 0 * inf, 0 / 0, inf / inf).
// Where IEEE 754 leaves a choice to the processor (which NaN, the default
// NaN, a NaN's payload in another format), Extended makes the x87's; those
// choices are in one marked section at the end of the class.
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

    // Exact, as the x87 widens a double.
    constexpr Extended(double value) {  // NOLINT(google-explicit-constructor)
        const auto bits = bitCast<std::uint64_t>(value);
        const bool negative = (bits >> 63) != 0;
        const auto exponent = static_cast<int>((bits >> 52) & 0x7ff);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (exponent == 0x7ff) {
            *this = fraction == 0 ? fromBits(sign(negative) | kMaxExponent, kIntegerBit)
                                  : nanFromDouble(negative, fraction);
        } else if (exponent != 0) {
            *this = fromBits(static_cast<std::uint16_t>(sign(negative) | (exponent - 1023 + kBias)),
                             (fraction | (std::uint64_t{1} << 52)) << 11);
        } else if (fraction != 0) {
            // fraction * 2^-1074 with the fraction's top bit moved to bit 63.
            const int shift = std::countl_zero(fraction);
            *this =
                fromBits(static_cast<std::uint16_t>(sign(negative) | (kBias + 63 - 1074 - shift)),
                         fraction << shift);
        } else {
            *this = fromBits(sign(negative), 0);
        }
    }

    // The value of the sign-and-exponent word and the significand as the x87
    // stores them. The domain is the canonical encodings: the integer bit
    // (bit 63) is set exactly when the biased exponent is not 0. No operation
    // makes another, and none promises the x87's result for one. The x87
    // refuses unnormals (exponent 1 to 0x7ffe, integer bit clear),
    // pseudo-infinities and pseudo-NaNs (exponent 0x7fff, integer bit clear)
    // as invalid operands and gives the default NaN; Extended reads an
    // unnormal by its value and the other two as infinity and NaN. A
    // pseudo-denormal (exponent 0, integer bit set) reads on both as the
    // value it has with exponent 1.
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
    static constexpr Extended largest() { return fromBits(kMaxExponent - 1, ~std::uint64_t{0}); }

    // The one rounding of every result: sign * (significand + extra / 2^64) *
    // 2^(exponent - kBias - 63) rounded to nearest, ties to even, and packed.
    // The significand must have its top bit set; `extra` holds the bits below
    // it: its top bit is worth half of the significand's last place, and the
    // rest need only be nonzero when anything below that is (a sticky bit,
    // as detail::shiftRightJam leaves it). An exponent at or below 0 gives a
    // denormal or 0, rounded once at the denormal's last place (the smallest
    // normal value when it rounds up into the integer bit); an exponent that
    // reaches kMaxExponent, after rounding too, gives infinity.
    static constexpr Extended round(bool negative, int exponent, std::uint64_t significand,
                                    std::uint64_t extra) {
        TAVOLIN_ASSERT((significand & kIntegerBit) != 0);
        if (exponent <= 0) {
            // A denormal's significand sits at the place of exponent 1; one
            // rounded up into the integer bit is the smallest normal value.
            detail::Wide value{significand, extra};
            detail::shiftRightJam(value, static_cast<unsigned>(1 - exponent));
            if (roundsUpTiesToEven(value)) ++value.high;
            return fromBits(sign(negative) | static_cast<std::uint16_t>(value.high >> 63),
                            value.high);
        }
        if (roundsUpTiesToEven({significand, extra})) {
            ++significand;
            if (significand == 0) {  // all ones rounded up: the next power of two
                significand = kIntegerBit;
                ++exponent;
            }
        }
        if (exponent >= kMaxExponent) return fromBits(sign(negative) | kMaxExponent, kIntegerBit);
        return fromBits(static_cast<std::uint16_t>(sign(negative) | exponent), significand);
    }

    friend constexpr bool isNaN(Extended x) {
        return x.biasedExponent() == kMaxExponent && (x.significand_ << 1) != 0;
    }
    friend constexpr bool isInfinite(Extended x) {
        return x.biasedExponent() == kMaxExponent && (x.significand_ << 1) == 0;
    }
    friend constexpr bool isFinite(Extended x) { return x.biasedExponent() != kMaxExponent; }
    friend constexpr bool isZero(Extended x) { return isFinite(x) && x.significand_ == 0; }
    friend constexpr bool signBit(Extended x) { return (x.signAndExponent_ & kSignBit) != 0; }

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

    constexpr Extended& operator+=(Extended b) { return *this = *this + b; }
    constexpr Extended& operator-=(Extended b) { return *this = *this - b; }
    constexpr Extended& operator*=(Extended b) { return *this = *this * b; }
    constexpr Extended& operator/=(Extended b) { return *this = *this / b; }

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
        return bitCast<double>(nearestDoubleBits(x));
    }

    // The nearest integer, ties to even; nothing when it lies outside the
    // 64-bit signed range or the value is not finite.
    friend constexpr std::optional<std::int64_t> nearestInt64(Extended x) {
        if (!isFinite(x)) return std::nullopt;
        if (isZero(x)) return 0;
        const Normalized n = normalize(x);
        // |x| = significand * 2^-shift.
        const int shift = kBias + 63 - n.exponent;
        if (shift < 0) return std::nullopt;
        detail::Wide magnitude{n.significand, 0};
        detail::shiftRightJam(magnitude, static_cast<unsigned>(shift));
        if (roundsUpTiesToEven(magnitude)) ++magnitude.high;
        if (signBit(x)) {
            if (magnitude.high > kIntegerBit) return std::nullopt;
            return static_cast<std::int64_t>(0 - magnitude.high);
        }
        if (magnitude.high >= kIntegerBit) return std::nullopt;
        return static_cast<std::int64_t>(magnitude.high);
    }

private:
    // A finite nonzero value as significand * 2^(exponent - kBias - 63) with
    // the significand's top bit set; denormals get exponents below 1.
    struct Normalized {
        std::uint64_t significand;
        int exponent;
    };

    static constexpr std::uint16_t sign(bool negative) { return negative ? kSignBit : 0; }

    // Rounding to nearest, ties to even: whether the kept bits value.high
    // round up by one, value.low being the bits below them as
    // detail::shiftRightJam leaves them.
    static constexpr bool roundsUpTiesToEven(detail::Wide value) {
        constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
        return value.low > kHalf || (value.low == kHalf && (value.high & 1) != 0);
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
        // The bits below the quotient as round takes them: the first is set
        // when 2 * remainder >= divisor, bit 0 when the quotient is not exact
        // at that place.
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
        detail::Wide sum{y.significand, 0};
        detail::shiftRightJam(sum, static_cast<unsigned>(x.exponent - y.exponent));
        sum.high += x.significand;
        int exponent = x.exponent;
        if (sum.high < x.significand) {  // the carry out of the top bit moves in as its new top
            detail::shiftRightJam(sum, 1u);
            sum.high |= kIntegerBit;
            ++exponent;
        }
        return round(negative, exponent, sum.high, sum.low);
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
        // The subtrahend keeps 128 bits: at a distance of 2 or more the
        // difference moves up by one place at most, so the sticky bit stays
        // below the rounding place; a shorter distance loses no bit at all.
        detail::Wide small{y.significand, 0};
        detail::shiftRightJam(small, static_cast<unsigned>(x.exponent - y.exponent));
        // (x.significand, 0) - small as 128 bits.
        std::uint64_t high = x.significand - small.high - (small.low != 0 ? 1 : 0);
        std::uint64_t low = 0 - small.low;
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

    // The bits of nearestDouble(x).
    static constexpr std::uint64_t nearestDoubleBits(Extended x) {
        const std::uint64_t signBits = signBit(x) ? std::uint64_t{1} << 63 : 0;
        constexpr std::uint64_t kInfinity = std::uint64_t{0x7ff} << 52;
        if (isNaN(x)) return signBits | doubleNaNBits(x);
        if (isInfinite(x)) return signBits | kInfinity;
        if (isZero(x)) return signBits;
        const Normalized n = normalize(x);
        const int exponent = n.exponent - kBias + 1023;  // of the double, biased
        if (exponent >= 0x7ff) return signBits | kInfinity;
        // 53 bits for a normal double; a denormal one has its significand at
        // the place of exponent 1.
        detail::Wide kept{n.significand, 0};
        detail::shiftRightJam(kept, static_cast<unsigned>(exponent >= 1 ? 11 : 12 - exponent));
        if (roundsUpTiesToEven(kept)) ++kept.high;
        // kept holds the implicit bit for normal results, so adding it to the
        // exponent field carries a rounding up into the next binade.
        const std::uint64_t biased = exponent >= 1 ? static_cast<std::uint64_t>(exponent - 1) : 0;
        const std::uint64_t bits = (biased << 52) + kept.high;
        return signBits | (bits >= kInfinity ? kInfinity : bits);
    }

    // ---- The x87's own choices ------------------------------------------------
    // Which NaN a result is, the default NaN, and what a NaN keeps of its
    // payload from and to a double.

    static constexpr std::uint64_t kQuietBit = kIntegerBit >> 1;

public:
    // The default NaN, the x87's "real indefinite": negative, quiet, with no
    // other payload.
    static constexpr Extended indefinite() {
        return fromBits(kSignBit | kMaxExponent, kIntegerBit | kQuietBit);
    }

#if TAVOLIN_X87_LONG_DOUBLE
    // Bit for bit, where long double is the x87 type.
    explicit Extended(long double value);
    explicit operator long double() const;
#endif

private:
    // The x87 returns the NaN operand, quieted; of two, a quiet one before a
    // signalling one, else the one with the larger significand, else the
    // positive one.
    static constexpr Extended propagateNaN(Extended a, Extended b) {
        Extended nan = isNaN(a) ? a : b;
        if (isNaN(a) && isNaN(b)) {
            const bool quietA = (a.significand_ & kQuietBit) != 0;
            const bool quietB = (b.significand_ & kQuietBit) != 0;
            if (quietA != quietB) {
                nan = quietA ? a : b;
            } else if (a.significand_ != b.significand_) {
                nan = a.significand_ > b.significand_ ? a : b;
            } else {
                nan = signBit(a) ? b : a;
            }
        }
        return fromBits(nan.signAndExponent_, nan.significand_ | kIntegerBit | kQuietBit);
    }

    // A double's NaN widened: its 52 fraction bits on top of the
    // significand's fraction, quieted.
    static constexpr Extended nanFromDouble(bool negative, std::uint64_t fraction) {
        return fromBits(sign(negative) | kMaxExponent, kIntegerBit | kQuietBit | (fraction << 11));
    }

    // A NaN narrowed to a double's exponent and fraction: the top 52 bits of
    // its fraction, quieted.
    static constexpr std::uint64_t doubleNaNBits(Extended x) {
        return (std::uint64_t{0x7ff} << 52) | ((x.significand_ << 1) >> 12) |
               (std::uint64_t{1} << 51);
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

namespace literals {

// 1.2e-5_ext is the extended value nearest to 12 / 10^6, the same bits as the
// x87 literal 1.2e-5L, made at compile time; 0x1p-64_ext is 2^-64.
consteval Extended operator""_ext(const char* text) {
    const detail::ConstantBits c = detail::parseConstant(text);
    if (c.significand == 0) return {};
    return Extended::round(false, Extended::kBias + c.exponent, c.significand, c.extra);
}

}  // namespace literals

}  // namespace numbers
