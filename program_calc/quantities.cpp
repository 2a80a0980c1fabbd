#include "program_calc/quantities.h"

#include <array>
#include <cmath>
#include <limits>

#include "numbers/extended.h"
#include "numbers/faults.h"
#include "numbers/readings.h"
#include "program_calc/texts.h"
#include "serial/arithmetic.h"

namespace calc {
namespace {

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The length of the decimal number that opens text (0 when none does), and
// whether its exponent is too long for the real reading, whose exponent
// wraps at 32 bits: such a number is 0 or beyond every range.
struct NumberShape {
    std::size_t length = 0;
    bool hugeExponent = false;
    bool negativeExponent = false;
};

NumberShape scanNumber(std::string_view text) {
    NumberShape shape;
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0) return shape;
    shape.length = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            shape.negativeExponent = text[j] == '-';
            ++j;
        }
        const std::size_t exponentStart = j;
        while (j < text.size() && text[j] == '0')
            ++j;
        const std::size_t significantStart = j;
        while (j < text.size() && isDigit(text[j]))
            ++j;
        if (j == exponentStart) return shape;  // "1e" or "1e+": no exponent digits
        // Far beyond the 10^+-4951 of the extended range.
        shape.hugeExponent = j - significantStart > 5;
        shape.length = j;
    }
    return shape;
}

enum class Unit { Megahertz, Kilohertz, Hertz };

struct UnitName {
    std::string_view name;
    Unit unit;
};
constexpr std::array<UnitName, 4> kUnits = {{
    {"", Unit::Megahertz},
    {"MHz", Unit::Megahertz},
    {"kHz", Unit::Kilohertz},
    {"Hz", Unit::Hertz},
}};

// The frequency in Hz of a value in a unit, as a double; Overflow beyond it.
double toHertz(numbers::Extended value, Unit unit) {
    switch (unit) {
        case Unit::Megahertz:
            return serial::hzFromMegahertz(numbers::toDouble(value));
        case Unit::Kilohertz:
            return numbers::toDouble(value * 1000);
        case Unit::Hertz:
            return numbers::toDouble(value);
    }
    return 0;
}

constexpr std::string_view kBeyondRange = "beyond the range of the arithmetic";

// A positive decimal number with a suffix from `suffixes` (each
// case-insensitive): the value read and the suffix's index.
struct Decimal {
    numbers::Extended value;
    std::size_t suffix = 0;
};

template <std::size_t N>
std::variant<Decimal, Refusal> readDecimal(std::string_view text,
                                           const std::array<std::string_view, N>& suffixes,
                                           std::string_view accepts) {
    const NumberShape shape = scanNumber(text);
    const std::string_view tail = text.substr(shape.length);
    std::size_t suffix = N;
    for (std::size_t i = 0; i < N && shape.length > 0; ++i) {
        if (equalsIgnoringCase(tail, suffixes[i])) {
            suffix = i;
            break;
        }
    }
    if (text.empty()) return Refusal{"empty; expected " + std::string(accepts)};
    if (suffix == N) return Refusal{"expected " + std::string(accepts)};
    if (shape.hugeExponent && !shape.negativeExponent) return Refusal{std::string(kBeyondRange)};
    if (shape.hugeExponent) return Decimal{numbers::Extended(0), suffix};
    try {
        const numbers::Extended value = numbers::readReal(text.substr(0, shape.length));
        if (!numbers::isFinite(value)) return Refusal{std::string(kBeyondRange)};
        return Decimal{value, suffix};
    } catch (const numbers::FloatingPointFault&) {
        return Refusal{std::string(kBeyondRange)};
    }
}

}  // namespace

Reading<Quartz> readQuartz(std::string_view text) {
    std::array<std::string_view, kUnits.size()> names;
    for (std::size_t i = 0; i < kUnits.size(); ++i)
        names[i] = kUnits[i].name;
    auto decimal = readDecimal(text, names, kQuartzAccepts);
    if (auto* refusal = std::get_if<Refusal>(&decimal)) return *refusal;
    const auto [value, suffix] = std::get<Decimal>(decimal);
    if (numbers::isZero(value)) return Refusal{"is 0; expected " + std::string(kQuartzAccepts)};
    try {
        const double hz = toHertz(value, kUnits[suffix].unit);
        if (!std::isfinite(hz)) return Refusal{std::string(kBeyondRange)};
        if (hz == 0) return Refusal{"is 0 Hz; expected " + std::string(kQuartzAccepts)};
        return Quartz{hz};
    } catch (const numbers::FloatingPointFault&) {
        return Refusal{std::string(kBeyondRange)};
    }
}

Reading<std::int32_t> readRate(std::string_view text) {
    if (text.empty()) return Refusal{"empty; expected " + std::string(kRateAccepts)};
    std::int64_t value = 0;
    for (const char c : text) {
        if (!isDigit(c)) return Refusal{"expected " + std::string(kRateAccepts)};
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) {
            return Refusal{"too large; expected " + std::string(kRateAccepts)};
        }
    }
    if (value == 0) return Refusal{"is 0; expected " + std::string(kRateAccepts)};
    return static_cast<std::int32_t>(value);
}

Reading<std::vector<std::int32_t>> readRates(std::string_view text) {
    std::vector<std::int32_t> rates;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item = text.substr(start, comma - start);
        auto rate = readRate(item);
        if (auto* refusal = std::get_if<Refusal>(&rate)) {
            return Refusal{"rate " + quotedArgument(item) + ": " + refusal->reason +
                           ", separated by commas"};
        }
        rates.push_back(std::get<std::int32_t>(rate));
        if (comma == std::string_view::npos) return rates;
        start = comma + 1;
    }
}

Reading<double> readTolerance(std::string_view text) {
    constexpr std::array<std::string_view, 2> kSuffixes = {"", "%"};
    auto decimal = readDecimal(text, kSuffixes, kTolerancePercentAccepts);
    if (auto* refusal = std::get_if<Refusal>(&decimal)) return *refusal;
    try {
        const double percent = numbers::toDouble(std::get<Decimal>(decimal).value);
        if (!std::isfinite(percent)) return Refusal{std::string(kBeyondRange)};
        return percent;
    } catch (const numbers::FloatingPointFault&) {
        return Refusal{std::string(kBeyondRange)};
    }
}

}  // namespace calc
