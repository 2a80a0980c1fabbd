#pragma once

// Slow exact arithmetic for reference results in the tests: natural numbers
// of any size and exact comparisons of extended values with powers of ten.

#include <cmath>
#include <cstdint>
#include <vector>

namespace numbers::testing {

// A natural number in 32-bit limbs, least significant first.
class Natural {
public:
    explicit Natural(std::uint64_t value = 0) {
        for (; value != 0; value >>= 32)
            limbs_.push_back(static_cast<std::uint32_t>(value));
    }

    static Natural powerOfTen(int n) {
        Natural result(1);
        for (; n >= 9; n -= 9)
            result.multiply(std::uint32_t{1000000000});
        for (; n > 0; --n)
            result.multiply(std::uint32_t{10});
        return result;
    }

    Natural& multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
        trim();
        return *this;
    }

    Natural& multiply(std::uint64_t factor) {
        Natural high = *this;
        high.multiply(static_cast<std::uint32_t>(factor >> 32)).shiftLeft(32);
        multiply(static_cast<std::uint32_t>(factor));
        add(high);
        return *this;
    }

    Natural& shiftLeft(int bits) {
        if (limbs_.empty()) return *this;
        const int words = bits / 32;
        const int rest = bits % 32;
        std::vector<std::uint32_t> shifted(static_cast<std::size_t>(words), 0);
        std::uint32_t carry = 0;
        for (const auto limb : limbs_) {
            shifted.push_back(rest == 0 ? limb : (limb << rest) | carry);
            carry = rest == 0 ? 0 : limb >> (32 - rest);
        }
        if (carry != 0) shifted.push_back(carry);
        limbs_ = std::move(shifted);
        return *this;
    }

    friend int compare(const Natural& a, const Natural& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

private:
    void add(const Natural& other) {
        if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint64_t sum =
                std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
            limbs_[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

// A positive finite extended value as significand * 2^exponent.
struct Binary {
    std::uint64_t significand;
    int exponent;
};

inline Binary toBinary(long double positive) {
    int exponent = 0;
    const long double fraction = std::frexp(positive, &exponent);
    return {static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64};
}

// The sign of x - 10^n, given tenToAbsN = 10^|n|.
inline int compareWithPowerOfTen(long double x, int n, const Natural& tenToAbsN) {
    const Binary b = toBinary(x);
    // x = m 2^E and 10^n become two naturals with the powers of two and the
    // power of ten of a negative n moved to the other side.
    Natural left(b.significand);
    Natural right(1);
    if (n >= 0) {
        right = tenToAbsN;
    } else {
        left = tenToAbsN;
        left.multiply(b.significand);
    }
    if (b.exponent >= 0) {
        left.shiftLeft(b.exponent);
    } else {
        right.shiftLeft(-b.exponent);
    }
    return compare(left, right);
}

inline int compareWithPowerOfTen(long double x, int n) {
    return compareWithPowerOfTen(x, n, Natural::powerOfTen(n < 0 ? -n : n));
}

// The exact decimal exponent e of a positive finite x: 10^(e-1) <= x < 10^e.
inline int exactDecimalExponent(long double x) {
    int e = static_cast<int>(std::floor(std::log10(x))) + 1;
    while (compareWithPowerOfTen(x, e - 1) < 0)
        --e;
    while (compareWithPowerOfTen(x, e) >= 0)
        ++e;
    return e;
}

}  // namespace numbers::testing
