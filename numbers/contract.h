#pragma once

// TAVOLIN_ASSERT(condition): a precondition or invariant the code relies on.
// Checked where TAVOLIN_CONTRACTS is defined (the builds with the tests): at
// run time a failed check names the condition and its place and aborts; in a
// constant expression it is a compile error, as the reporting function is not
// constexpr. Elsewhere it compiles to nothing and the condition is not
// evaluated.
#if defined(TAVOLIN_CONTRACTS)

#include <cstdio>
#include <cstdlib>

namespace numbers::detail {

[[noreturn]] inline void contractFailed(const char* condition, const char* file,
                                        int line) noexcept {
    std::fprintf(stderr, "%s:%d: contract failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace numbers::detail

#define TAVOLIN_ASSERT(condition)       \
    ((condition) ? static_cast<void>(0) \
                 : ::numbers::detail::contractFailed(#condition, __FILE__, __LINE__))

#else

#define TAVOLIN_ASSERT(condition) static_cast<void>(sizeof((condition) ? 1 : 0))

#endif
