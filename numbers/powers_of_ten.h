#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "numbers/extended.h"

// Powers of ten in extended precision and the scaling of a value by one.
// Internal to the numbers library; the tests use it directly.
namespace numbers::detail {

using namespace numbers::literals;

// Each entry is the extended value nearest to its power of ten, made at
// compile time (the tests compare every entry with the x87's strtold where
// there is one). Up to 10^27 the entries are exact.
inline constexpr Extended kPowersUnits[32] = {
    1e0_ext,  1e1_ext,  1e2_ext,  1e3_ext,  1e4_ext,  1e5_ext,  1e6_ext,  1e7_ext,
    1e8_ext,  1e9_ext,  1e10_ext, 1e11_ext, 1e12_ext, 1e13_ext, 1e14_ext, 1e15_ext,
    1e16_ext, 1e17_ext, 1e18_ext, 1e19_ext, 1e20_ext, 1e21_ext, 1e22_ext, 1e23_ext,
    1e24_ext, 1e25_ext, 1e26_ext, 1e27_ext, 1e28_ext, 1e29_ext, 1e30_ext, 1e31_ext};

// 10^(32 i) for i = 0..15.
inline constexpr Extended kPowersOf32[16] = {
    1e0_ext,   1e32_ext,  1e64_ext,  1e96_ext,  1e128_ext, 1e160_ext, 1e192_ext, 1e224_ext,
    1e256_ext, 1e288_ext, 1e320_ext, 1e352_ext, 1e384_ext, 1e416_ext, 1e448_ext, 1e480_ext};

// 10^(512 i) for i = 0..9.
inline constexpr Extended kPowersOf512[10] = {1e0_ext,    1e512_ext,  1e1024_ext, 1e1536_ext,
                                              1e2048_ext, 1e2560_ext, 1e3072_ext, 1e3584_ext,
                                              1e4096_ext, 1e4608_ext};

// The reciprocals of the tables' significands, for dividing by them.
template <std::size_t N>
constexpr std::array<Reciprocal, N> reciprocalsOf(const Extended (&table)[N]) {
    std::array<Reciprocal, N> reciprocals{};
    for (std::size_t i = 0; i < N; ++i)
        reciprocals[i] = reciprocalOf(table[i]);
    return reciprocals;
}
inline constexpr std::array kReciprocalsUnits = reciprocalsOf(kPowersUnits);
inline constexpr std::array kReciprocalsOf32 = reciprocalsOf(kPowersOf32);
inline constexpr std::array kReciprocalsOf512 = reciprocalsOf(kPowersOf512);

// Exponents of ten with |k| >= this bound are not scaled; callers decide
// what such a k means.
inline constexpr std::int32_t kScaleLimit = 5120;

// value * 10^k (value / 10^-k for k < 0) for |k| < kScaleLimit, applied as up
// to three roundings by 10^(|k| mod 32), 10^(32 ((|k| div 32) mod 16)) and
// 10^(512 (|k| div 512)) in this order. A factor of 1 is skipped. The
// result may be infinite; no fault is raised here.
inline Extended scaleByPowerOfTen(Extended value, std::int32_t k) {
    const bool divide = k < 0;
    const std::uint32_t n =
        divide ? 0u - static_cast<std::uint32_t>(k) : static_cast<std::uint32_t>(k);
    const std::uint32_t units = n % 32;
    const std::uint32_t thirtyTwos = (n / 32) % 16;
    const std::uint32_t fiveTwelves = n / 512;
    if (divide) {
        if (units != 0) {
            value = divideByReciprocal(value, kPowersUnits[units], kReciprocalsUnits[units]);
        }
        if (thirtyTwos != 0) {
            value =
                divideByReciprocal(value, kPowersOf32[thirtyTwos], kReciprocalsOf32[thirtyTwos]);
        }
        if (fiveTwelves != 0) {
            value = divideByReciprocal(value, kPowersOf512[fiveTwelves],
                                       kReciprocalsOf512[fiveTwelves]);
        }
    } else {
        if (units != 0) value *= kPowersUnits[units];
        if (thirtyTwos != 0) value *= kPowersOf32[thirtyTwos];
        if (fiveTwelves != 0) value *= kPowersOf512[fiveTwelves];
    }
    return value;
}

}  // namespace numbers::detail
