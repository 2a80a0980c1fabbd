// The two readings of a field text. Neither reports a bad text:
//
// Integer reading. Leading blanks (code 32 only) are skipped. A '-' or '+'
// starts a signed decimal number; '$', 'x', 'X' or "0x"/"0X" a hexadecimal
// one; anything else an unsigned decimal one. Digits go into an unsigned
// 32-bit accumulator, and the reading stops before a decimal digit once it
// exceeds 214748364 (before a hex digit: FFFFFFF). At a character that does
// not fit, or where it stops, the result is the accumulator without the
// sign; only a text that ends after its digits is negated for '-'. The result
// is taken modulo 2^32 as a signed value.
//
// Real reading. Blanks, an optional sign, a mantissa of digits with at most
// one '.', then optionally 'E'/'e', an optional sign and digits. Mantissa
// digits accumulate as M := M * 10 + digit in extended precision; F counts
// the digits after the point, X is the exponent (32-bit, wrapping). A text
// that does not end right after the mantissa or the exponent digits reads as
// M alone, without point, sign or exponent. Otherwise K = X - F scales M:
// K >= 5120 gives infinity, K <= -5120 gives 0, and between, M is scaled by
// 10^K. M or the scaled value beyond the extended range raises
// FloatingPointFault(Overflow); an out-of-range K never does.
#include "numbers/readings.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "numbers/faults.h"
#include "numbers/powers_of_ten.h"

namespace numbers {
namespace {

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a hexadecimal digit, or -1.
constexpr int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The mantissa: M, the number of digits after the point, and where it ends.
struct Mantissa {
    Extended value;
    std::uint32_t fractionDigits;
    const char* end;
};

// Digits with at most one point. M := M * 10 + digit in extended precision is
// exact while the result fits in 64 bits, so it runs on integers until then,
// and with each multiplication and addition rounded after that.
Mantissa readMantissa(const char* p, const char* const end) {
    // Below this, integer * 10 + 9 < 2^64.
    constexpr std::uint64_t kExactLimit = std::numeric_limits<std::uint64_t>::max() / 10;
    std::uint64_t integer = 0;
    std::uint32_t fractionDigits = 0;
    bool point = false;
    for (; p != end; ++p) {
        // Zeros in front of the first nonzero digit leave M at 0: a long run
        // of them is passed over eight at a time.
        if (integer == 0) {
            constexpr std::uint64_t kEightZeros = 0x3030303030303030u;
            std::uint64_t word;
            while (end - p >= 8 && (std::memcpy(&word, p, 8), word == kEightZeros)) {
                p += 8;
                fractionDigits += point ? 8 : 0;
            }
            if (p == end) break;
        }
        const unsigned digit = static_cast<unsigned>(*p - '0');
        if (digit > 9) {
            if (*p != '.' || point) break;
            point = true;
        } else if (integer < kExactLimit) {
            integer = integer * 10 + digit;
            fractionDigits += point ? 1 : 0;
        } else {
            break;
        }
    }
    Extended value = integer;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned>(*p - '0');
        if (digit > 9) {
            if (*p != '.' || point) break;
            point = true;
        } else {
            value = value * 10;
            value = value + digit;
            fractionDigits += point ? 1 : 0;
            // M overflows at its digit, whatever follows; stopping there also
            // keeps a text of a million digits from costing a full scan.
            if (isInfinite(value)) throw FloatingPointFault(FaultKind::Overflow);
        }
    }
    return {value, fractionDigits, p};
}

// The first character after the blanks in front.
const char* skipBlanks(const char* p, const char* end) {
    while (p != end && *p == ' ')
        ++p;
    return p;
}

// Steps over a sign at p, which is not at the end: whether there was one, and
// in `negative` whether it was '-'.
bool takeSign(const char*& p, bool& negative) {
    if (*p != '-' && *p != '+') return false;
    negative = *p == '-';
    ++p;
    return true;
}

}  // namespace

std::int32_t readInteger(std::string_view text) {
    const char* const end = text.data() + text.size();
    const char* p = skipBlanks(text.data(), end);
    if (p == end) return 0;

    bool negative = false;
    bool hex = false;
    // After a sign only decimal digits fit.
    if (!takeSign(p, negative)) {
        if (*p == '$' || *p == 'x' || *p == 'X') {
            hex = true;
            ++p;
        } else if (*p == '0' && end - p >= 2 && (p[1] == 'x' || p[1] == 'X')) {
            hex = true;
            p += 2;
        }
    }

    std::uint32_t accumulator = 0;
    bool complete = true;  // the text ends after the digits
    if (hex) {
        for (; p != end; ++p) {
            const int digit = hexValue(*p);
            if (digit < 0 || accumulator > 0xFFFFFFFu) {
                complete = false;
                break;
            }
            accumulator = accumulator * 16 + static_cast<std::uint32_t>(digit);
        }
    } else {
        for (; p != end; ++p) {
            if (!isDigit(*p) || accumulator > 214748364u) {
                complete = false;
                break;
            }
            accumulator = accumulator * 10 + static_cast<std::uint32_t>(*p - '0');
        }
    }
    // After a sign only decimal digits fit, so "-$FF" stops at '$'. A text that
    // ends right after its sign or prefix leaves the accumulator at 0.
    if (complete && negative) accumulator = 0u - accumulator;
    return static_cast<std::int32_t>(accumulator);
}

Extended readReal(std::string_view text) {
    const char* const end = text.data() + text.size();
    const char* p = skipBlanks(text.data(), end);
    if (p == end) return 0;
    bool negative = false;
    takeSign(p, negative);
    if (p == end) return 0;

    const Mantissa mantissa = readMantissa(p, end);
    p = mantissa.end;
    const Extended m = mantissa.value;

    // The exponent and K wrap around in 32 bits.
    std::uint32_t exponent = 0;
    if (p != end) {
        if (*p != 'e' && *p != 'E') return m;
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '-' || *p == '+')) {
            negativeExponent = *p == '-';
            ++p;
        }
        if (p == end || !isDigit(*p)) return m;
        for (; p != end && isDigit(*p); ++p) {
            exponent = exponent * 10 + static_cast<std::uint32_t>(*p - '0');
        }
        if (p != end) return m;
        if (negativeExponent) exponent = 0u - exponent;
    }
    const auto k = static_cast<std::int32_t>(exponent - mantissa.fractionDigits);

    Extended value;
    if (k >= detail::kScaleLimit) {
        value = Extended::infinity();
    } else if (k <= -detail::kScaleLimit) {
        value = 0;
    } else {
        value = detail::scaleByPowerOfTen(m, k);
        if (isInfinite(value)) throw FloatingPointFault(FaultKind::Overflow);
    }
    return negative ? -value : value;
}

}  // namespace numbers
