#include "numbers/decimal_exponent.h"

#include <bit>
#include <cstdint>

#include "numbers/contract.h"
#include "numbers/extended.h"

namespace numbers::detail {
namespace {

// A nonnegative integer of up to 184 limbs, enough for 2^64 * 5^4951.
class BigInteger {
public:
    explicit BigInteger(std::uint64_t value) : size_(1) { limbs_[0] = value; }

    void multiply(std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const Wide product = multiplyWide(limbs_[i], factor);
            limbs_[i] = product.low + carry;
            carry = product.high + (limbs_[i] < carry ? 1 : 0);
        }
        if (carry != 0) limbs_[size_++] = carry;
    }

    void multiplyByPowerOfFive(int n) {
        constexpr std::uint64_t kFiveTo27 = 7450580596923828125u;  // largest power below 2^63
        for (; n >= 27; n -= 27)
            multiply(kFiveTo27);
        std::uint64_t rest = 1;
        for (; n > 0; --n)
            rest *= 5;
        if (rest != 1) multiply(rest);
    }

    std::uint64_t lowLimb() const { return limbs_[0]; }

    // floor(log2(value)); the value must be nonzero.
    int topBit() const { return 64 * (size_ - 1) + 63 - std::countl_zero(limbs_[size_ - 1]); }

    // The 64 bits from the top bit down; the top bit must be 63 or higher.
    std::uint64_t top64() const {
        const int low = topBit() - 63;
        TAVOLIN_ASSERT(low >= 0);
        const int limb = low / 64;
        const int shift = low % 64;
        std::uint64_t bits = limbs_[limb] >> shift;
        if (shift != 0 && limb + 1 < size_) bits |= limbs_[limb + 1] << (64 - shift);
        return bits;
    }

    // Whether any bit below position `end` is set.
    bool anyBitBelow(int end) const {
        const int whole = end / 64;
        for (int i = 0; i < whole && i < size_; ++i) {
            if (limbs_[i] != 0) return true;
        }
        const int partial = end % 64;
        return partial != 0 && whole < size_ && (limbs_[whole] << (64 - partial)) != 0;
    }

private:
    std::uint64_t limbs_[184];
    int size_;
};

}  // namespace

bool atLeastPowerOfTen(BinaryParts magnitude, int n) {
    const std::uint64_t m = magnitude.significand;
    const int zeros = std::countl_zero(m);
    if (n >= 0) {
        // m * 2^E >= 5^n * 2^n  <=>  m * 2^(E - n) >= 5^n. Compare the top
        // bit positions, then the leading 64 bits, then the bits below them.
        BigInteger five(1);
        five.multiplyByPowerOfFive(n);
        const int valueTop = 63 - zeros + magnitude.exponent - n;
        const int fiveTop = five.topBit();
        if (valueTop != fiveTop) return valueTop > fiveTop;
        const std::uint64_t valueBits = m << zeros;
        if (fiveTop < 63) return (valueBits >> (63 - fiveTop)) >= five.lowLimb();  // 5^n is whole
        const std::uint64_t fiveBits = five.top64();
        if (valueBits != fiveBits) return valueBits > fiveBits;
        return !five.anyBitBelow(fiveTop - 63);
    }
    // m * 2^E >= 2^n * 5^n with n < 0  <=>  m * 5^-n >= 2^(n - E).
    BigInteger scaled(m);
    scaled.multiplyByPowerOfFive(-n);
    return scaled.topBit() >= n - magnitude.exponent;
}

}  // namespace numbers::detail
