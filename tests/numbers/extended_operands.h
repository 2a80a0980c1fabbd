#pragma once

#include <cstdint>

#include "numbers/bit_cast.h"
#include "numbers/extended.h"
#include "numbers/wide_integer.h"

// Operands for checking Extended against the x87: the hard classes of
// floating-point testing (zeros, denormals and their edges, powers of two and
// ten with their neighbours, near overflow and underflow, NaN, infinities,
// significands of long runs of ones and zeros) and plain random bits. Pairs
// are drawn with related exponents half of the time, and multiplication pairs
// are also built so that the exact product lies on or next to a halfway point.
namespace extended_check {

using numbers::Extended;

// SplitMix64: small, fast, and the same sequence everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    // In [0, n).
    std::uint32_t below(std::uint32_t n) {
        return static_cast<std::uint32_t>(((next() >> 32) * n) >> 32);
    }
    // In [low, high].
    int between(int low, int high) {
        return low + static_cast<int>(below(static_cast<std::uint32_t>(high - low + 1)));
    }
    bool coin() { return (next() >> 63) != 0; }

private:
    std::uint64_t state_;
};

// A canonical value of the given biased exponent: the integer bit is set
// exactly when the exponent is nonzero (a denormal's significand is below 2^63).
inline Extended canonical(bool negative, int exponent, std::uint64_t significand) {
    if (exponent <= 0) {
        exponent = 0;
        significand &= ~Extended::kIntegerBit;
    } else if (exponent >= Extended::kMaxExponent) {
        exponent = Extended::kMaxExponent;
        significand |= Extended::kIntegerBit;
    } else {
        significand |= Extended::kIntegerBit;
    }
    return Extended::fromBits(
        static_cast<std::uint16_t>((negative ? Extended::kSignBit : 0) | exponent), significand);
}

// Any 80 bits made canonical: unnormals, pseudo-denormals and pseudo-NaNs
// have no counterpart in Extended, which never makes them.
inline Extended canonicalBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    return canonical((signAndExponent & Extended::kSignBit) != 0,
                     signAndExponent & Extended::kMaxExponent, significand);
}

class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    Random& random() { return random_; }

    // A significand of runs of ones and zeros, or of a few scattered bits.
    std::uint64_t structuredSignificand() {
        switch (random_.below(4)) {
            case 0: {
                std::uint64_t bits = 0;
                int position = 64;
                bool ones = random_.coin();
                while (position > 0) {
                    const int run = random_.between(1, position < 20 ? position : 20);
                    position -= run;
                    if (ones) bits |= ((run == 64 ? 0 : (std::uint64_t{1} << run)) - 1) << position;
                    ones = !ones;
                }
                return bits;
            }
            case 1: {
                std::uint64_t bits = 0;
                for (int i = random_.between(1, 4); i > 0; --i)
                    bits |= std::uint64_t{1} << random_.below(64);
                return random_.coin() ? bits : ~bits;
            }
            case 2:
                return ~std::uint64_t{0} << random_.below(64);
            default:
                return random_.next();
        }
    }

    std::uint64_t significand() {
        return random_.coin() ? random_.next() : structuredSignificand();
    }

    // A biased exponent from the whole range, weighted towards its ends.
    int exponent() {
        switch (random_.below(4)) {
            case 0:
                return random_.between(0, 80);
            case 1:
                return random_.between(Extended::kMaxExponent - 80, Extended::kMaxExponent - 1);
            case 2:
                return random_.between(Extended::kBias - 80, Extended::kBias + 80);
            default:
                return random_.between(0, Extended::kMaxExponent - 1);
        }
    }

    // x moved by up to three units in the last place either way.
    Extended neighbour(Extended x) {
        const int steps = random_.between(-3, 3);
        std::uint64_t significand = x.significand();
        int exponent = x.biasedExponent();
        for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) {
            if (steps > 0) {
                if (++significand == 0) {
                    significand = Extended::kIntegerBit;
                    ++exponent;
                } else if (exponent == 0 && significand == Extended::kIntegerBit) {
                    exponent = 1;
                }
            } else if (significand != 0) {
                if (significand == Extended::kIntegerBit && exponent > 1) {
                    significand = ~std::uint64_t{0};
                    --exponent;
                } else {
                    --significand;
                    if (exponent == 1 && significand < Extended::kIntegerBit) exponent = 0;
                }
            }
        }
        return canonical(numbers::signBit(x), exponent, significand);
    }

    Extended powerOfTen() {
        const int k = random_.between(-4951, 4932);
        Extended x = 1;
        Extended ten = 10;
        Extended power = 1;
        for (int n = k < 0 ? -k : k; n != 0; n >>= 1) {
            if ((n & 1) != 0) power *= ten;
            ten *= ten;
        }
        x = k < 0 ? x / power : power;
        return x;
    }

    Extended operand() {
        const bool negative = random_.coin();
        switch (random_.below(12)) {
            case 0:
                return canonical(negative, 0, 0);
            case 1:  // denormals
                return canonical(negative, 0, significand());
            case 2: {  // the edges of the denormals
                constexpr std::uint64_t edges[] = {1,
                                                   2,
                                                   3,
                                                   Extended::kIntegerBit - 1,
                                                   Extended::kIntegerBit,
                                                   Extended::kIntegerBit + 1};
                const std::uint64_t s = edges[random_.below(6)];
                return canonical(negative, s >= Extended::kIntegerBit ? 1 : 0, s);
            }
            case 3:  // powers of two and their neighbours
                return neighbour(canonical(negative, exponent(), Extended::kIntegerBit));
            case 4: {  // powers of ten and their neighbours
                const Extended x = neighbour(powerOfTen());
                return negative ? -x : x;
            }
            case 5:  // near overflow
                return neighbour(canonical(
                    negative, Extended::kMaxExponent - 1 - random_.between(0, 2), significand()));
            case 6:
                return canonical(negative, random_.between(1, 3), significand());
            case 7:
                if (random_.coin()) return canonical(negative, Extended::kMaxExponent, 0);
                return canonical(negative, Extended::kMaxExponent, random_.next() | 1);
            case 8: {  // small integers and ordinary values
                const Extended x = static_cast<std::int64_t>(random_.next() >> random_.below(64));
                return negative ? -x : x;
            }
            case 9:
                return canonical(negative, exponent(), structuredSignificand());
            default:
                return canonical(negative, exponent(), random_.next());
        }
    }

    // The second operand: half of the time of an exponent near the first's.
    Extended partner(Extended first) {
        if (!random_.coin() || !numbers::isFinite(first)) return operand();
        const int exponent = first.biasedExponent() + random_.between(-70, 70);
        if (exponent <= 0 || exponent >= Extended::kMaxExponent) return operand();
        Extended x = canonical(random_.coin(), exponent, significand());
        return random_.below(4) == 0 ? neighbour(first) : x;
    }

    // Two factors whose exact product has 65 significant bits with the last
    // one set (a halfway case), or such a product moved by one unit.
    void halfwayFactors(Extended& a, Extended& b) {
        // A product of lengthA + lengthB - 1 or lengthA + lengthB bits: 65
        // bits end on the halfway bit, 66 on a quarter.
        const int lengthA = random_.between(3, 63);
        const int lengthB = 66 - lengthA + (random_.coin() ? 1 : 0);
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        for (int tries = 0; tries < 8; ++tries) {
            x = (random_.next() >> (64 - lengthA)) | (std::uint64_t{1} << (lengthA - 1)) | 1;
            y = (random_.next() >> (64 - lengthB)) | (std::uint64_t{1} << (lengthB - 1)) | 1;
            if (64 - std::countl_zero(numbers::detail::multiplyWide(x, y).high) == 1) break;
        }
        const int exponentA = random_.between(Extended::kBias - 200, Extended::kBias + 200);
        a = canonical(random_.coin(), exponentA, x << (64 - lengthA));
        b = canonical(random_.coin(), exponent(), y << (64 - lengthB));
        if (random_.below(4) == 0) {  // into the denormals
            b = canonical(numbers::signBit(b), random_.between(1, 64), b.significand());
            a = canonical(numbers::signBit(a),
                          random_.between(Extended::kBias - 80, Extended::kBias), a.significand());
        }
    }

    double doubleOperand() {
        const std::uint64_t sign = random_.coin() ? std::uint64_t{1} << 63 : 0;
        std::uint64_t exponent;
        switch (random_.below(4)) {
            case 0:
                exponent = random_.below(3);
                break;
            case 1:
                exponent = 2045 + random_.below(3);
                break;
            case 2:
                return numbers::bitCast<double>(sign | (std::uint64_t{0x7ff} << 52) |
                                                (random_.coin() ? 0 : random_.next() >> 12));
            default:
                exponent = random_.below(2047);
        }
        return numbers::bitCast<double>(sign | (exponent << 52) | (significand() >> 12));
    }

    std::int64_t int64Operand() {
        const std::uint64_t bits = random_.next() >> random_.below(64);
        return static_cast<std::int64_t>(random_.coin() ? 0 - bits : bits);
    }

    // Values near the integers of the 64-bit range and near halves.
    Extended roundingOperand() {
        switch (random_.below(3)) {
            case 0: {
                const int exponent = random_.between(Extended::kBias - 3, Extended::kBias + 65);
                return canonical(random_.coin(), exponent, significand());
            }
            case 1: {
                const Extended half = Extended(int64Operand()) + Extended(0.5);
                return neighbour(half);
            }
            default:
                return neighbour(operand());
        }
    }

private:
    Random random_;
};

}  // namespace extended_check
