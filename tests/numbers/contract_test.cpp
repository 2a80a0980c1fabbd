#include <gtest/gtest.h>

#include <cstdint>

#include "numbers/contract.h"
#include "numbers/wide_integer.h"

namespace {

// The test builds check the contracts: a broken precondition stops the
// program with the condition and its place rather than running on with a
// wrong result.
TEST(Contract, ABrokenPreconditionStopsWithTheConditionAndItsPlace) {
    std::uint64_t remainder = 0;
    constexpr std::uint64_t kDivisor = std::uint64_t{1} << 63;
    // The quotient would not fit in 64 bits.
    EXPECT_DEATH_IF_SUPPORTED(
        (void)numbers::detail::divideInDigits(kDivisor, 0, kDivisor, remainder),
        "wide_integer.h:.*: contract failed: divisor >> 63 != 0 && high < divisor");
    EXPECT_DEATH_IF_SUPPORTED(TAVOLIN_ASSERT(remainder != 0), "contract failed: remainder != 0");
}

TEST(Contract, AKeptPreconditionIsAllowedInAConstantExpression) {
    constexpr std::uint64_t kQuotient = [] {
        std::uint64_t remainder = 0;
        return numbers::detail::divideInDigits(1, 0, std::uint64_t{1} << 63, remainder);
    }();
    EXPECT_EQ(kQuotient, 2u);
}

}  // namespace
