#pragma once

#include <cstdint>

// Powers of ten in extended precision and the scaling of a value by one.
// Internal to the numbers library; the tests use it directly.
namespace numbers::detail {

// Each entry is the extended value nearest to its power of ten (the compiler
// rounds decimal literals correctly; the tests compare every entry with
// strtold). Up to 10^27 the entries are exact.
inline constexpr long double kPowersUnits[32] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};

// 10^(32 i) for i = 0..15.
inline constexpr long double kPowersOf32[16] = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L,
                                                1e192L, 1e224L, 1e256L, 1e288L, 1e320L, 1e352L,
                                                1e384L, 1e416L, 1e448L, 1e480L};

// 10^(512 i) for i = 0..9.
inline constexpr long double kPowersOf512[10] = {1e0L,    1e512L,  1e1024L, 1e1536L, 1e2048L,
                                                 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};

// Exponents of ten with |k| >= this bound are not scaled; callers decide
// what such a k means.
inline constexpr std::int32_t kScaleLimit = 5120;

// value * 10^k (value / 10^-k for k < 0) for |k| < kScaleLimit, applied as up
// to three roundings by 10^(|k| mod 32), 10^(32 ((|k| div 32) mod 16)) and
// 10^(512 (|k| div 512)) in this order. A factor of 1 is skipped. The
// result may be infinite; no fault is raised here.
inline long double scaleByPowerOfTen(long double value, std::int32_t k) {
    const bool divide = k < 0;
    const std::uint32_t n =
        divide ? 0u - static_cast<std::uint32_t>(k) : static_cast<std::uint32_t>(k);
    const std::uint32_t units = n % 32;
    const std::uint32_t thirtyTwos = (n / 32) % 16;
    const std::uint32_t fiveTwelves = n / 512;
    if (divide) {
        if (units != 0) value /= kPowersUnits[units];
        if (thirtyTwos != 0) value /= kPowersOf32[thirtyTwos];
        if (fiveTwelves != 0) value /= kPowersOf512[fiveTwelves];
    } else {
        if (units != 0) value *= kPowersUnits[units];
        if (thirtyTwos != 0) value *= kPowersOf32[thirtyTwos];
        if (fiveTwelves != 0) value *= kPowersOf512[fiveTwelves];
    }
    return value;
}

}  // namespace numbers::detail
