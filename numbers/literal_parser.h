#pragma once

#include <bit>
#include <cstdint>

// The exact binary value of a numeric literal, worked out at compile time:
// the digits become a quotient of two big integers, which gives the 64 bits
// of a significand, the bit below them and whether anything remains, so that
// the value is rounded once. numbers::literals::operator""_ext
// (numbers/extended.h) rounds it to an Extended.
namespace numbers::detail {

// (significand + extra / 2^64) * 2^(exponent - 63): `extra` holds the bits
// below the significand, its top bit the first of them and bit 0 set when
// any further bit is. The significand has its top bit set, or is 0 for the
// value 0.
struct ConstantBits {
    std::uint64_t significand = 0;
    std::uint64_t extra = 0;
    int exponent = 0;
};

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

    constexpr void shiftLeft(unsigned bits) {
        const int limbs = static_cast<int>(bits / 32);
        const unsigned shift = bits % 32;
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

// The binary value of a constant: decimal digits with an optional point,
// then optionally 'e' or 'E', a sign and exponent digits; or "0x",
// hexadecimal digits with an optional point and 'p' with a binary exponent.
// Digit separators (') are skipped. The text is one the compiler has taken
// as a literal, so it is not checked.
constexpr ConstantBits parseConstant(const char* text) {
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
        numerator.shiftLeft(static_cast<unsigned>(shift));
    } else if (shift < 0) {
        denominator.shiftLeft(static_cast<unsigned>(-shift));
    }
    if (numerator.compare(denominator) < 0) {
        numerator.shiftLeft(1u);
        ++shift;
    }
    // 64 bits of the quotient, then the first bit below them and whether
    // anything remains.
    std::uint64_t significand = 0;
    std::uint64_t extra = 0;
    for (int bit = 0; bit < 65; ++bit) {
        const bool one = numerator.compare(denominator) >= 0;
        if (one) numerator.subtract(denominator);
        numerator.shiftLeft(1u);
        if (bit < 64) {
            significand = (significand << 1) | (one ? 1 : 0);
        } else if (one) {
            extra = std::uint64_t{1} << 63;
        }
    }
    if (!numerator.isZero()) extra |= 1;
    return {significand, extra, binary - shift};
}

}  // namespace numbers::detail
