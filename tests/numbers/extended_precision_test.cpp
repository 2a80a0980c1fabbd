// The extended precision scope on a thread whose x87 unit rounds to 53 bits.

#include <gtest/gtest.h>

#include <cstdint>

#include "numbers/extended_precision.h"
#include "tests/support/reduced_precision_thread.h"

namespace {

TEST(ExtendedPrecision, GivesAThreadAt53BitsAll64InsideAndItsOwnControlWordBackAfter) {
#if defined(__i386__) || defined(__x86_64__)
    testing_support::runAt53Bits([] {
        using P = numbers::ExtendedPrecision;
        const std::uint16_t before = P::controlWord();
        volatile long double one = 1;
        volatile long double lastBit = 0x1p-63L;
        EXPECT_EQ(one + lastBit, one) << "the thread does not round to 53 bits";
        {
            const P precision;
            EXPECT_EQ(P::controlWord(), before | P::kPrecision64);
            EXPECT_NE(one + lastBit, one);
        }
        EXPECT_EQ(P::controlWord(), before);
    });
#else
    GTEST_SKIP() << "no x87 unit";
#endif
}

}  // namespace
