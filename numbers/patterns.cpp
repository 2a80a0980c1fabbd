// Pattern formatting. A finite nonzero value is first written as 0.D * 10^e
// with e exact and D its 18 leading digits (|v| * 10^(18 - e) rounded to an
// integer, ties to even; a carry to 10^18 becomes 10^17 with e + 1). D is
// then rounded at the pattern's last place, halves away from zero, judged on
// D alone. Magnitudes of 10^18 and more use the general form "d.dddE<e-1>"
// with 15 significant digits instead of the pattern.
#include "numbers/patterns.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "numbers/contract.h"
#include "numbers/decimal_exponent.h"

namespace numbers {
namespace {

using detail::Layout;

constexpr int kDigits = 18;

struct PowersOfTen {
    std::uint64_t value[kDigits + 2];
    constexpr PowersOfTen() : value() {
        value[0] = 1;
        for (int i = 1; i <= kDigits + 1; ++i) {
            value[i] = value[i - 1] * 10;
        }
    }
    constexpr std::uint64_t operator[](int i) const { return value[i]; }
};
constexpr PowersOfTen kPowersOfTen;

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The number of decimal digits of a nonzero value.
int integerDigitCount(std::uint64_t value) {
    TAVOLIN_ASSERT(value != 0);
    // (bit length * 1233) >> 12 is floor(log10(value)) or one more.
    const int estimate = ((64 - std::countl_zero(value)) * 1233) >> 12;
    return estimate + 1 - (value < kPowersOfTen[estimate] ? 1 : 0);
}

// The two digits of value < 100 at end - 2, in one move.
void writePair(std::uint32_t value, char* end) {
    std::memcpy(end - 2, kDigitPairs + value * 2, 2);
}

// writeFixedDigits for count <= 8, where the value fits in 32 bits.
inline void writeFewDigits(std::uint32_t small, int count, char* end) {
    TAVOLIN_ASSERT(count >= 0 && count <= 8);
    if (count > 4) {
        const std::uint32_t upper = small / 10000;
        const std::uint32_t lower = small - upper * 10000;
        writePair(lower % 100, end);
        writePair(lower / 100, end - 2);
        end -= 4;
        count -= 4;
        small = upper;
    }
    if (count > 2) {
        writePair(small % 100, end);
        end -= 2;
        count -= 2;
        small /= 100;
    }
    if (count == 2) {
        writePair(small, end);
    } else if (count == 1) {
        end[-1] = static_cast<char>('0' + small);
    }
}

// Writes the `count` digits of value < 10^count, zeros in front, to end the
// text at `end`. Groups of eight and four digits are split off first, so
// that their digits come from short chains of divisions that the processor
// runs side by side.
void writeFixedDigits(std::uint64_t value, int count, char* end) {
    for (; count > 8; count -= 8, end -= 8) {
        const std::uint64_t high = value / 100000000;
        const auto eight = static_cast<std::uint32_t>(value - high * 100000000);
        const std::uint32_t upper = eight / 10000;
        const std::uint32_t lower = eight - upper * 10000;
        writePair(lower % 100, end);
        writePair(lower / 100, end - 2);
        writePair(upper % 100, end - 4);
        writePair(upper / 100, end - 6);
        value = high;
    }
    writeFewDigits(static_cast<std::uint32_t>(value), count, end);
}

// Writes the digits of a nonzero value and returns their count.
int writeDigits(std::uint64_t value, char* digits) {
    const int count = integerDigitCount(value);
    writeFixedDigits(value, count, digits + count);
    return count;
}

// value / 10^n for n in [1, 18]; each case divides by a constant, which the
// compiler turns into a multiplication.
std::uint64_t divideByPowerOfTen(std::uint64_t value, int n) {
    TAVOLIN_ASSERT(n >= 1 && n <= 18);
    switch (n) {
        // clang-format off
        case 1: return value / 10u;
        case 2: return value / 100u;
        case 3: return value / 1000u;
        case 4: return value / 10000u;
        case 5: return value / 100000u;
        case 6: return value / 1000000u;
        case 7: return value / 10000000u;
        case 8: return value / 100000000u;
        case 9: return value / 1000000000u;
        case 10: return value / 10000000000u;
        case 11: return value / 100000000000u;
        case 12: return value / 1000000000000u;
        case 13: return value / 10000000000000u;
        case 14: return value / 100000000000000u;
        case 15: return value / 1000000000000000u;
        case 16: return value / 10000000000000000u;
        case 17: return value / 100000000000000000u;
        default: return value / 1000000000000000000u;
            // clang-format on
    }
}

// A value as the decimal digits of an integer times 10^exponent, without
// trailing zeros; no digits for zero.
struct DecimalDigits {
    char digits[20];
    int count = 0;
    int exponent = 0;

    DecimalDigits() = default;

    // significand * 10^power, the significand nonzero.
    DecimalDigits(std::uint64_t significand, int power) : exponent(power) {
        count = writeDigits(significand, digits);
        while (digits[count - 1] == '0') {
            --count;
            ++exponent;
        }
    }
};

// D rounded to its `kept` leading digits as an integer, halves away from
// zero, for kept < 18; 0 for kept < 0.
std::uint64_t roundToPlaces(std::uint64_t d, int kept) {
    if (kept < 0) return 0;
    const int dropped = kDigits - kept;
    const std::uint64_t leading = divideByPowerOfTen(d, dropped);
    const std::uint64_t rest = d - leading * kPowersOfTen[dropped];
    return leading + (rest >= 5 * kPowersOfTen[dropped - 1] ? 1 : 0);
}

// D and e rounded at `kept` leading digits, halves away from zero. A carry
// may add a digit in front (999.5 becomes 1000).
DecimalDigits roundToLeadingDigits(std::uint64_t d, int e, int kept) {
    if (kept < 0) return {};
    if (kept >= kDigits) return {d, e - kDigits};
    const std::uint64_t significand = roundToPlaces(d, kept);
    if (significand == 0) return {};
    return {significand, e - kept};
}

// The general form: 15 significant digits, then "E" and e - 1; at most 24
// characters.
char* writeGeneralForm(char* out, std::uint64_t d, int e, bool negative, char decimalSeparator) {
    // A carry of the rounding gives 10^15, one digit more.
    const std::uint64_t significand = roundToPlaces(d, 15);
    if (negative) *out++ = '-';
    // The digits one place to the right, so that the first moves in front of
    // the separator; the zeros at their end are dropped.
    const int count = writeDigits(significand, out + 1);
    int kept = count;
    while (out[kept] == '0') {
        --kept;
    }
    out[0] = out[1];
    if (kept > 1) {
        out[1] = decimalSeparator;
        out += kept + 1;
    } else {
        out += 1;
    }
    *out++ = 'E';
    // The decimal exponent of the first digit.
    return std::to_chars(out, out + 8, e - 15 + count - 1).ptr;
}

// The digits of a rounded value by decimal position (0 = units, -1 = tenths)
// and how many of them the pattern shows on either side of the point.
class Digits {
public:
    Digits(const DecimalDigits& value, const Layout& layout)
        : digits_(value.digits), count_(value.count), exponent_(value.exponent) {
        integerLength_ = count_ + exponent_ > 0 ? count_ + exponent_ : 0;
        fractionLength_ = exponent_ < 0 ? -exponent_ : 0;
        shownInteger_ = integerLength_ > layout.minimumIntegerDigits ? integerLength_
                                                                     : layout.minimumIntegerDigits;
        shownFraction_ = fractionLength_ > layout.minimumFractionDigits
                             ? fractionLength_
                             : layout.minimumFractionDigits;
    }

    char at(int position) const {
        const int index = position - exponent_;
        return index < 0 || index >= count_ ? '0' : digits_[count_ - 1 - index];
    }
    int shownInteger() const { return shownInteger_; }
    int shownFraction() const { return shownFraction_; }

    // The shown integer digits, ungrouped: mandatory leading zeros, the
    // value's digits, the zeros of a positive exponent.
    char* putInteger(char* out) const {
        const int fromDigits = count_ < integerLength_ ? count_ : integerLength_;
        out = putZeros(out, shownInteger_ - integerLength_);
        for (int i = 0; i < fromDigits; ++i) {
            *out++ = digits_[i];
        }
        return putZeros(out, integerLength_ - fromDigits);
    }

    // The shown fraction digits: leading zeros, the value's digits after the
    // point, mandatory trailing zeros.
    char* putFraction(char* out) const {
        const int fromDigits = count_ < fractionLength_ ? count_ : fractionLength_;
        out = putZeros(out, fractionLength_ - fromDigits);
        for (int i = count_ - fromDigits; i < count_; ++i) {
            *out++ = digits_[i];
        }
        return putZeros(out, shownFraction_ - fractionLength_);
    }

private:
    static char* putZeros(char* out, int count) {
        for (int i = 0; i < count; ++i) {
            *out++ = '0';
        }
        return out;
    }

    const char* digits_;
    int count_;
    int exponent_;
    int integerLength_;
    int fractionLength_;
    int shownInteger_;
    int shownFraction_;
};

char* putIntegerDigit(char* out, const Digits& digits, int position, const Layout& layout,
                      Separators separators) {
    *out++ = digits.at(position);
    if (layout.grouping && position > 0 && position % 3 == 0) *out++ = separators.thousands;
    return out;
}

// Spreads the `length` digits at `begin` apart by a separator after every
// group of three counted from the right; returns the new end.
char* group(char* begin, int length, char separator) {
    char* source = begin + length;
    char* target = source + (length - 1) / 3;
    char* const end = target;
    int inGroup = 0;
    while (source != target) {
        *--target = *--source;
        if (++inGroup == 3) {
            *--target = separator;
            inGroup = 0;
        }
    }
    return end;
}

// The literals of a pattern from `from` on: quotes removed, commas outside
// quotes dropped (they only switch grouping on).
char* putLiterals(char* out, std::string_view pattern, std::size_t from) {
    bool quoted = false;
    for (std::size_t i = from; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted || c != ',') {
            *out++ = c;
        }
    }
    return out;
}

// A plain pattern: the integer digits (at least the mandatory ones), the
// decimal part if any place shows a digit, then the literals.
char* writePlain(char* out, std::string_view pattern, const Layout& layout, const Digits& digits,
                 Separators separators) {
    char* const integer = out;
    out = digits.putInteger(out);
    if (layout.grouping) {
        out = group(integer, static_cast<int>(out - integer), separators.thousands);
    }
    if (digits.shownFraction() > 0) {
        *out++ = separators.decimal;
        out = digits.putFraction(out);
    }
    if (layout.quotedTail) {
        const std::string_view literal = pattern.substr(layout.tail + 1);
        return std::copy(literal.begin(), literal.end() - 1, out);
    }
    return putLiterals(out, pattern, layout.tail);
}

// A plain pattern straight from the rounded integer: the value is rounded /
// 10^fractionPlaces, the places after the point showing the last
// fractionPlaces digits of `rounded` up to the last nonzero one or the last
// mandatory one, whichever is later.
char* writePlainFromInteger(char* out, std::string_view pattern, const Layout& layout,
                            std::uint64_t rounded, Separators separators) {
    const int places = layout.fractionPlaces;
    std::uint64_t integer = rounded;
    std::uint64_t fraction = 0;
    if (places > 0) {
        integer = divideByPowerOfTen(rounded, places);
        fraction = rounded - integer * kPowersOfTen[places];
    }
    char* const integerBegin = out;
    const int count = integer == 0 ? 0 : integerDigitCount(integer);
    for (int i = count; i < layout.minimumIntegerDigits; ++i) {
        *out++ = '0';
    }
    // Most integer parts have a digit or two: no call for those.
    if (count == 1) {
        *out = static_cast<char>('0' + integer);
    } else if (count == 2) {
        writePair(static_cast<std::uint32_t>(integer), out + 2);
    } else {
        writeFixedDigits(integer, count, out + count);
    }
    out += count;
    if (layout.grouping) {
        out = group(integerBegin, static_cast<int>(out - integerBegin), separators.thousands);
    }
    // All the places' digits after the separator, zeros in front; the zeros
    // at the end beyond the mandatory places are then taken back.
    char* const fractionDigits = out + 1;
    if (places <= 8) {
        writeFewDigits(static_cast<std::uint32_t>(fraction), places, fractionDigits + places);
    } else {
        writeFixedDigits(fraction, places, fractionDigits + places);
    }
    int shown = places;
    while (shown > layout.minimumFractionDigits && fractionDigits[shown - 1] == '0') {
        --shown;
    }
    if (shown > 0) {
        *out = separators.decimal;
        out = fractionDigits + shown;
    }
    if (layout.quotedTail) {
        const std::string_view literal = pattern.substr(layout.tail + 1);
        return std::copy(literal.begin(), literal.end() - 1, out);
    }
    return putLiterals(out, pattern, layout.tail);
}

// Any pattern, left to right: digit places take the value's digits aligned
// at the point, the first integer place also takes every digit beyond the
// pattern's integer places, and literals are copied where they stand.
char* writeByPattern(char* out, std::string_view pattern, const Layout& layout,
                     const Digits& digits, Separators separators) {
    auto putSurplus = [&](int lowest) {
        for (int q = digits.shownInteger() - 1; q >= lowest; --q) {
            out = putIntegerDigit(out, digits, q, layout, separators);
        }
    };
    bool quoted = false;
    bool afterPoint = false;
    int position = layout.integerPlaces - 1;  // of the next integer place
    int fractionPlace = 0;
    for (const char c : pattern) {
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else {
                *out++ = c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if ((c == '0' || c == '#') && !afterPoint) {
            if (position == layout.integerPlaces - 1) putSurplus(position + 1);
            if (position < digits.shownInteger()) {
                out = putIntegerDigit(out, digits, position, layout, separators);
            }
            --position;
        } else if (c == '0' || c == '#') {
            ++fractionPlace;
            if (fractionPlace <= digits.shownFraction()) *out++ = digits.at(-fractionPlace);
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            if (layout.integerPlaces == 0) putSurplus(0);
            if (digits.shownFraction() > 0) *out++ = separators.decimal;
        } else if (c != ',') {
            *out++ = c;
        }
    }
    if (layout.integerPlaces == 0 && !afterPoint) putSurplus(0);
    return out;
}

// Each pattern character yields at most two characters; the sign and the
// integer digits beyond the pattern's places add at most 1 + 18 + 6. The
// general form and the names of the values without digits take less.
std::size_t textBound(const DisplayPattern& pattern) {
    return 2 * pattern.text().size() + 32;
}

// Writes the text of a value by a pattern to `out`, which has room for
// textBound(pattern) characters; returns the text's end.
char* writeFormatted(char* out, const DisplayPattern& pattern, Extended value,
                     Separators separators) {
    if (isInfinite(value) || isNaN(value)) {
        const std::string_view name = isNaN(value) ? "NAN" : value < 0 ? "-INF" : "INF";
        return std::copy(name.begin(), name.end(), out);
    }
    const Layout& layout = pattern.layout();
    const bool fromInteger = layout.plain && layout.fractionPlaces < kDigits;
    DecimalDigits rounded;
    const bool negative = signBit(value);
    if (!isZero(value)) {
        int e;
        std::uint64_t d = detail::eighteenDigits(value, e);
        if (d >= kPowersOfTen[kDigits]) {
            d = kPowersOfTen[kDigits - 1];
            ++e;
        }
        if (e > kDigits) return writeGeneralForm(out, d, e, negative, separators.decimal);
        const int kept = e + layout.fractionPlaces;
        if (fromInteger && kept < kDigits) {
            const std::uint64_t integer = roundToPlaces(d, kept);
            if (negative && integer != 0) *out++ = '-';
            return writePlainFromInteger(out, pattern.text(), layout, integer, separators);
        }
        rounded = roundToLeadingDigits(d, e, kept);
    } else if (fromInteger) {
        return writePlainFromInteger(out, pattern.text(), layout, 0, separators);
    }
    const Digits digits(rounded, layout);
    if (negative && rounded.count != 0) *out++ = '-';
    return layout.plain ? writePlain(out, pattern.text(), layout, digits, separators)
                        : writeByPattern(out, pattern.text(), layout, digits, separators);
}

constexpr std::size_t kLocalText = 128;

}  // namespace

std::string formatFloat(const DisplayPattern& pattern, Extended value, Separators separators) {
    if (isInfinite(value)) return value < 0 ? "-INF" : "INF";
    if (isNaN(value)) return "NAN";
    const std::size_t bound = textBound(pattern);
    if (bound <= kLocalText) {
        char local[kLocalText];
        return std::string(local, writeFormatted(local, pattern, value, separators));
    }
    std::string text(bound, '\0');
    text.resize(static_cast<std::size_t>(writeFormatted(text.data(), pattern, value, separators) -
                                         text.data()));
    return text;
}

void appendFormatFloat(std::string& text, const DisplayPattern& pattern, Extended value,
                       Separators separators) {
    const std::size_t bound = textBound(pattern);
    if (bound <= kLocalText) {
        char local[kLocalText];
        text.append(local, writeFormatted(local, pattern, value, separators));
        return;
    }
    const std::size_t start = text.size();
    text.resize(start + bound);
    char* const begin = text.data() + start;
    text.resize(start + static_cast<std::size_t>(writeFormatted(begin, pattern, value, separators) -
                                                 begin));
}

FormattedText::FormattedText(const DisplayPattern& pattern, Extended value, Separators separators) {
    const std::size_t bound = textBound(pattern);
    char* begin = local_;
    if (bound > kLocal) {
        long_.resize(bound);
        begin = long_.data();
    }
    text_ = begin;
    size_ = static_cast<std::size_t>(writeFormatted(begin, pattern, value, separators) - begin);
}

std::string formatFloat(std::string_view pattern, Extended value, Separators separators) {
    return formatFloat(DisplayPattern(pattern), value, separators);
}

std::string decimalText(std::int32_t value) {
    char text[12];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace numbers
