// The x87 references of the tests on a thread whose x87 unit rounds to 53
// bits, as a Windows thread made by CreateThread starts.

#include <gtest/gtest.h>

#include <cstdint>

#include "numbers/extended.h"  // TAVOLIN_X87_LONG_DOUBLE
#include "tests/support/extended_precision.h"
#include "tests/support/reduced_precision_thread.h"

#if TAVOLIN_X87_LONG_DOUBLE
#include "tests/numbers/extended_differential.h"
#endif

namespace {

using testing_support::ExtendedPrecision;

TEST(ExtendedPrecision, GivesAThreadAt53BitsAll64InsideAndItsOwnControlWordBackAfter) {
#if defined(__i386__) || defined(__x86_64__)
    testing_support::runAt53Bits([] {
        const std::uint16_t before = ExtendedPrecision::controlWord();
        volatile long double one = 1;
        volatile long double lastBit = 0x1p-63L;
        EXPECT_EQ(one + lastBit, one) << "the thread does not round to 53 bits";
        {
            const ExtendedPrecision precision;
            EXPECT_EQ(ExtendedPrecision::controlWord(), before | ExtendedPrecision::kPrecision64);
            EXPECT_NE(one + lastBit, one);
        }
        EXPECT_EQ(ExtendedPrecision::controlWord(), before);
    });
#else
    GTEST_SKIP() << "no x87 unit";
#endif
}

#if TAVOLIN_X87_LONG_DOUBLE
// The comparison with the x87 sets the precision it needs itself: on a
// thread at 53 bits it still finds Extended and the x87 alike.
TEST(ExtendedPrecision, KeepsTheComparisonWithTheX87RightOnAThreadAt53Bits) {
    testing_support::runAt53Bits([] {
        EXPECT_TRUE(extended_check::hardwareIsExtended());
        for (const extended_check::Operation operation : extended_check::kOperations) {
            const extended_check::RunResult result = extended_check::run(operation, 1, 20000);
            EXPECT_EQ(result.differences, 0u)
                << extended_check::operationName(operation) << ": " << result.firstDifference;
        }
    });
}
#endif

}  // namespace
