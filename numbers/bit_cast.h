#pragma once

#include <bit>

namespace numbers {

// std::bit_cast where the standard library has it. Some libraries with C++20
// (libc++ 13, emscripten's) lack it while their compiler has the builtin it
// is made of: as constexpr, and as strict about sizes and trivial copies.
template <typename To, typename From>
constexpr To bitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace numbers
