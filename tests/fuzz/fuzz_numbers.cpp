// Fuzz target: the two readings, the display patterns and the decimal text.
//
// The first byte chooses what the rest means: a field text for both readings,
// or the recipe of an extended value that every display pattern formats.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "form/display_patterns.h"
#include "numbers/patterns.h"
#include "tests/fuzz/byte_reader.h"
#include "tests/fuzz/number_checks.h"

namespace {

constexpr std::string_view patterns[] = {
    form::pattern::Grouped7,  form::pattern::Grouped6,      form::pattern::Percent,
    form::pattern::Megahertz, form::pattern::MegahertzUnit,
};

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "broken invariant: %s\n", why.c_str());
    std::abort();
}

// The 80-bit encoding: 64-bit significand with an explicit integer bit, then
// sign and 15-bit exponent. The integer bit is set to match the exponent, so
// every value is one the arithmetic can produce (no unnormals).
long double fromBits(std::uint64_t significand, std::uint16_t signAndExponent) {
    const bool normal = (signAndExponent & 0x7FFF) != 0;
    significand = normal ? significand | (1ULL << 63) : significand & ~(1ULL << 63);
    long double value = 0;
    unsigned char bytes[sizeof value] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

long double stepUlps(long double value, int ulps) {
    for (; ulps > 0; --ulps)
        value = std::nextafter(value, INFINITY);
    for (; ulps < 0; ++ulps)
        value = std::nextafter(value, -INFINITY);
    return value;
}

// A value from the recipe: raw bits, a denormal, a double, or a point near a
// rounding border of some decimal place, near 10^18 or near a power of ten.
long double valueFrom(reliability::ByteReader& in) {
    const unsigned recipe = in.byte() % 6;
    const int ulps = static_cast<int>(in.byte() % 9) - 4;
    const bool negative = (in.byte() & 1) != 0;
    long double value = 0;
    switch (recipe) {
        case 0: {
            const std::uint64_t significand = in.u64();
            value = fromBits(significand, in.u16());
            break;
        }
        case 1: {
            const std::uint64_t significand = in.u64();
            value = fromBits(significand, in.u16() & 0x8000);
            break;
        }
        case 2: {
            const std::uint64_t bits = in.u64();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            value = d;
            break;
        }
        case 3: {
            // (k + 1/2) units of the d-th decimal place: every rounding tie.
            const long long k = static_cast<long long>(in.u64() % 2000000000000000000ULL);
            const int place = in.byte() % 8;
            value = (static_cast<long double>(k) + 0.5L) / std::pow(10.0L, place);
            break;
        }
        case 4: {
            // Around 10^18, where the patterns give way to the general form.
            const long long offset = static_cast<long long>(in.u16()) - 32768;
            value = 1e18L + static_cast<long double>(offset) / 16;
            break;
        }
        case 5: {
            // 10^e and 10^e - one unit of a decimal place: carries through all digits.
            const int e = static_cast<int>(in.u16() % 9866) - 4950;
            value = std::pow(10.0L, e);
            if (in.byte() & 1) value -= std::pow(10.0L, -(in.byte() % 8)) / 2;
            break;
        }
    }
    if (negative) value = -value;
    return stepUlps(value, ulps);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) == 0) {
        if (auto why = reliability::checkReadings(rest)) fail(*why);
        return 0;
    }
    reliability::ByteReader in(rest);
    const long double value = valueFrom(in);
    for (std::string_view pattern : patterns) {
        if (auto why = reliability::checkPattern(pattern, value)) fail(*why);
    }
    if (auto why = reliability::checkDecimalText(static_cast<std::int32_t>(in.u32()))) fail(*why);
    return 0;
}
