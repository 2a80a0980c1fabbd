// numbers-dump SEED COUNT: prints, one line each, what the readings, the
// display patterns and the narrowings give for boundary inputs and for COUNT
// seeded random field texts and COUNT seeded random extended values. The
// output depends on nothing but the two arguments, so two builds of the
// program (another processor, another compiler) must print the same bytes.
//
// Lines:
//   T <text> | <integer reading> | <real reading> | <the page patterns of it>
//   V <value> | <the page patterns> | <pattern> <separators> <text> | <double> | <int64>
// Extended values are written as their bits, SSSS:MMMMMMMMMMMMMMMM (sign and
// exponent word, significand), doubles as their 16 hex digits, faults by kind.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "form/display_patterns.h"
#include "numbers/extended.h"
#include "numbers/faults.h"
#include "numbers/patterns.h"
#include "numbers/readings.h"

namespace {

using numbers::Extended;
using namespace numbers::literals;

// mt19937_64 is the same sequence on every platform; only its raw output is
// used (the standard distributions may differ between libraries). No
// expression draws twice: the order of function arguments is the compiler's.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    std::uint64_t bits() { return engine_(); }
    // In [0, n); the slight bias of the remainder does not matter here.
    std::uint64_t below(std::uint64_t n) { return engine_() % n; }
    bool chance(unsigned percent) { return below(100) < percent; }

private:
    std::mt19937_64 engine_;
};

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string bitsOf(Extended x) {
    char text[24];
    std::snprintf(text, sizeof text, "%04X:%016" PRIX64, x.signAndExponent(), x.significand());
    return text;
}

const char* faultName(numbers::FaultKind kind) {
    switch (kind) {
        case numbers::FaultKind::Overflow:
            return "!Overflow";
        case numbers::FaultKind::InvalidOperation:
            return "!InvalidOperation";
    }
    return "!?";
}

// The text a call gives, or the fault it raises.
template <typename Call>
std::string outcome(Call call) {
    try {
        return call();
    } catch (const numbers::FloatingPointFault& fault) {
        return faultName(fault.kind());
    } catch (const std::exception& error) {
        return std::string("!exception ") + error.what();
    }
}

std::string pagePatterns(Extended value) {
    std::string out;
    for (const numbers::DisplayPattern* pattern : form::pattern::kAll) {
        out += " | " + outcome([&] { return quoted(numbers::formatFloat(*pattern, value)); });
    }
    return out;
}

// ---- Field texts

constexpr std::string_view kBoundaryTexts[] = {
    "",
    " ",
    "0",
    "-0",
    "+0",
    "00000000000000000000000001",
    "1",
    "-1",
    "12",
    "11.0592",
    "24.576",
    "  12",
    "12  ",
    "1,000",
    "1.000,5",
    "1.2.3",
    ".5",
    "5.",
    ".",
    "-",
    "+",
    "--1",
    "+-1",
    "e5",
    "1e",
    "1e+",
    "1e-",
    "1E5",
    "1e+5",
    "1e-5",
    "0x10",
    "12abc",
    "abc",
    "\xFC",
    "1\t2",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "4294967295",
    "4294967296",
    "9223372036854775807",
    "9223372036854775808",
    "18446744073709551615",
    "18446744073709551616",
    "99999999999999999999",
    "999999999999999999",
    "1000000000000000000",
    "999999999999999999.5",
    "1e18",
    "9.9999999999999999995e17",
    "0.005",
    "0.015",
    "0.025",
    "0.000005",
    "0.0000049999999999999999",
    "0.0000050000000000000001",
    "9.999995",
    "99.999995",
    "1e4932",
    "1.18973149535723176502e4932",
    "1.18973149535723176503e4932",
    "1.18973149535723176508575932662800702e4932",
    "1e4933",
    "-1e4933",
    "1e-4931",
    "3.36210314311209350626e-4932",
    "3.6451995318824746025e-4951",
    "1.8e-4951",
    "1e-4951",
    "1e-4952",
    "1e-5000",
    "1e99999",
    "1e-99999",
    "1e2147483647",
    "1e2147483648",
    "1e-2147483648",
    "1e-2147483649",
    "1e99999999999999999999",
    "1e-99999999999999999999",
    "0.1",
    "0.2",
    "0.3",
    "3.0000000000000000001",
    "100000000000000000000000000000000000001",
};

// A text of characters that the readings treat in different ways.
std::string randomCharacters(Random& random) {
    static constexpr std::string_view alphabet =
        "0123456789012345678901234567890123456789..,,ee"
        "E++--  \txa$\xFC";
    std::string text(random.below(24), ' ');
    for (char& c : text)
        c = alphabet[random.below(alphabet.size())];
    return text;
}

std::string digits(Random& random, std::size_t count) {
    std::string out(count, '0');
    for (char& c : out)
        c = static_cast<char>('0' + random.below(10));
    return out;
}

// A number as a user might write it: sign, digits, point, exponent; now and
// then a long run of digits, a far exponent or a stray character.
std::string randomNumberText(Random& random) {
    std::string text;
    if (random.chance(20)) text += random.chance(50) ? "-" : "+";
    const std::size_t length = random.chance(10) ? 19 + random.below(30) : 1 + random.below(12);
    text += digits(random, length);
    if (random.chance(60)) text.insert(text.size() - random.below(length + 1), ".");
    if (random.chance(40)) {
        text += random.chance(50) ? "e" : "E";
        if (random.chance(50)) text += random.chance(50) ? "-" : "+";
        static constexpr std::uint64_t reaches[] = {10, 100, 5000, 100000, 10000000000};
        text += std::to_string(random.below(reaches[random.below(std::size(reaches))]));
    }
    if (random.chance(5)) {
        const char stray = " ,x"[random.below(3)];
        text.insert(random.below(text.size() + 1), 1, stray);
    }
    return text;
}

void dumpText(std::string_view text) {
    const std::string integer =
        outcome([&] { return numbers::decimalText(numbers::readInteger(text)); });
    std::string real;
    std::string patterns;
    try {
        const Extended value = numbers::readReal(text);
        real = bitsOf(value);
        patterns = pagePatterns(value);
    } catch (const numbers::FloatingPointFault& fault) {
        real = faultName(fault.kind());
    } catch (const std::exception& error) {
        real = std::string("!exception ") + error.what();
    }
    std::printf("T %s | %s | %s%s\n", quoted(text).c_str(), integer.c_str(), real.c_str(),
                patterns.c_str());
}

// ---- Extended values

// The next value away from zero, or towards it, by one unit of the last place.
Extended stepAway(Extended x) {
    std::uint16_t word = x.signAndExponent();
    std::uint64_t significand = x.significand() + 1;
    if (significand == 0) {
        significand = Extended::kIntegerBit;
        ++word;
    } else if ((word & Extended::kMaxExponent) == 0 && significand == Extended::kIntegerBit) {
        ++word;  // the largest denormal steps to the smallest normal value
    }
    return Extended::fromBits(word, significand);
}

Extended stepToward(Extended x) {
    if (isZero(x)) return x;
    std::uint16_t word = x.signAndExponent();
    std::uint64_t significand = x.significand() - 1;
    if (significand == Extended::kIntegerBit - 1 && (word & Extended::kMaxExponent) > 1) {
        significand = ~std::uint64_t{0};
        --word;
    } else if ((word & Extended::kMaxExponent) == 1 && significand == Extended::kIntegerBit - 1) {
        --word;  // the smallest normal value steps to the largest denormal
    }
    return Extended::fromBits(word, significand);
}

Extended stepUlps(Extended x, int ulps) {
    if (!isFinite(x)) return x;
    for (; ulps > 0; --ulps)
        x = stepAway(x);
    for (; ulps < 0; ++ulps)
        x = stepToward(x);
    return x;
}

Extended powerOfTen(int n) {
    Extended power = 1;
    const Extended ten = 10;
    for (int i = 0; i < (n < 0 ? -n : n); ++i)
        power *= ten;
    return n < 0 ? Extended(1) / power : power;
}

// Raw bits with the integer bit set to match the exponent, as the arithmetic
// makes them (no unnormals).
Extended fromRawBits(std::uint16_t word, std::uint64_t significand) {
    if ((word & Extended::kMaxExponent) != 0) {
        significand |= Extended::kIntegerBit;
    } else {
        significand &= ~Extended::kIntegerBit;
    }
    return Extended::fromBits(word, significand);
}

std::vector<Extended> boundaryValues() {
    std::vector<Extended> values = {
        Extended{},
        -Extended{},
        Extended::fromBits(0, 1),
        Extended::fromBits(0, Extended::kIntegerBit - 1),
        Extended::fromBits(1, Extended::kIntegerBit),
        Extended::largest(),
        Extended::infinity(),
        -Extended::infinity(),
        Extended::indefinite(),
        -Extended::indefinite(),
        Extended::fromBits(Extended::kMaxExponent, Extended::kIntegerBit | 1),
        0.5,
        1.5,
        2.5,
        0.005,
        0.015,
        1.2e-5_ext,
        6.4e-5_ext,
        3.2e-5_ext,
        11.0592_ext,
        Extended::fromBits(0x43FE, 0xFFFFFFFFFFFFFC00),  // halfway above the largest double
        0x1p-1074,
        0x1p-1022,
        1.7976931348623157e308,
        9223372036854775807.5_ext,
        9223372036854775808.0_ext,
        -9223372036854775808.5_ext,
        -9223372036854775809.0_ext,
        999999999999999999.5_ext,
        1e18_ext,
        1e4932_ext,
        1e-4950_ext,
    };
    for (int n = -20; n <= 20; ++n)
        values.push_back(powerOfTen(n));
    const std::size_t exact = values.size();
    for (std::size_t i = 0; i < exact; ++i) {
        for (const int ulps : {-2, -1, 1, 2}) {
            values.push_back(stepUlps(values[i], ulps));
            values.push_back(-stepUlps(values[i], ulps));
        }
    }
    return values;
}

// A value from one of several recipes: raw bits, a denormal, a double, a point
// near a rounding border of a decimal place, near a power of ten, or a whole
// number; some of them moved by a few units of the last place.
Extended randomValue(Random& random) {
    const int ulps = static_cast<int>(random.below(9)) - 4;
    const bool negative = random.chance(30);
    Extended value;
    switch (random.below(6)) {
        case 0: {
            const auto word = static_cast<std::uint16_t>(random.bits());
            value = fromRawBits(word, random.bits());
            break;
        }
        case 1:
            value = fromRawBits(0, random.bits());
            break;
        case 2: {
            const std::uint64_t bits = random.bits();
            double d;
            static_assert(sizeof d == sizeof bits);
            std::memcpy(&d, &bits, sizeof d);
            value = d;
            break;
        }
        case 3: {
            // (k + 1/2) units of the d-th decimal place: every rounding tie.
            const auto k = static_cast<std::int64_t>(random.below(2000000000000000000));
            value = (Extended(k) + 0.5) / powerOfTen(static_cast<int>(random.below(8)));
            value = stepUlps(value, ulps);
            break;
        }
        case 4:
            value = stepUlps(powerOfTen(static_cast<int>(random.below(60)) - 30), ulps);
            break;
        default: {
            const std::uint64_t bits = random.bits();
            value = stepUlps(Extended(static_cast<std::int64_t>(bits >> random.below(64))), ulps);
            break;
        }
    }
    return negative ? -value : value;
}

// A pattern of the characters the formatting knows, and some it does not.
std::string randomPattern(Random& random) {
    static constexpr std::string_view alphabet = "0000####..,,\"\"x% ";
    std::string pattern(1 + random.below(14), ' ');
    for (char& c : pattern)
        c = alphabet[random.below(alphabet.size())];
    return pattern;
}

numbers::Separators randomSeparators(Random& random) {
    static constexpr numbers::Separators choices[] = {
        {'.', ','}, {',', '.'}, {'.', '\''}, {',', ' '}};
    return choices[random.below(std::size(choices))];
}

void dumpValue(Extended value, Random& random) {
    const std::string pattern = randomPattern(random);
    const numbers::Separators separators = randomSeparators(random);
    const std::string custom =
        outcome([&] { return quoted(numbers::formatFloat(pattern, value, separators)); });
    const std::string narrowed = outcome([&] {
        const double d = numbers::toDouble(value);
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        char text[20];
        std::snprintf(text, sizeof text, "%016" PRIX64, bits);
        return std::string(text);
    });
    const std::string rounded =
        outcome([&] { return std::to_string(numbers::roundToInt64(value)); });
    std::printf("V %s%s | %s %c%c %s | %s | %s\n", bitsOf(value).c_str(),
                pagePatterns(value).c_str(), quoted(pattern).c_str(), separators.decimal,
                separators.thousands, custom.c_str(), narrowed.c_str(), rounded.c_str());
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The same bytes as on every other system: lines end in LF alone.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    if (argc != 3) {
        std::fprintf(stderr, "usage: numbers-dump SEED COUNT\n");
        return 2;
    }
    const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const std::uint64_t count = std::strtoull(argv[2], nullptr, 10);
    Random random(seed);

    for (const std::string_view text : kBoundaryTexts)
        dumpText(text);
    for (std::uint64_t i = 0; i < count; ++i) {
        dumpText(random.chance(50) ? randomNumberText(random) : randomCharacters(random));
    }
    for (const Extended value : boundaryValues())
        dumpValue(value, random);
    for (std::uint64_t i = 0; i < count; ++i)
        dumpValue(randomValue(random), random);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
