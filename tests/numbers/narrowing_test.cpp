#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "numbers/extended.h"
#include "numbers/faults.h"
#include "numbers/readings.h"
#include "tests/numbers/extended_testing.h"

namespace {

using numbers::Extended;
using numbers::FaultKind;
using numbers::FloatingPointFault;
using numbers::roundToInt64;
using numbers::toDouble;
using numbers::testing::nextTowardZero;
using namespace numbers::literals;

constexpr Extended kInfinity = Extended::infinity();

template <typename Call>
void expectFault(FaultKind kind, Call call) {
    // Reaching the line after the call means that nothing was thrown. An exception of another type
    // is not caught here and fails the test through gtest.
    try {
        call();
        ADD_FAILURE() << "no fault raised";
    } catch (const FloatingPointFault& fault) {
        EXPECT_EQ(fault.kind(), kind);
    }
}

struct NarrowingCase {
    Extended value;
    double expected;
};

TEST(ToDouble, RoundsToNearestEvenUpToTheLargestDouble) {
    // 2^1024 - 2^970 lies halfway between DBL_MAX and 2^1024.
    const Extended halfway = 0x1.fffffffffffff8p1023_ext;
    // In the third row 2^-60 still fits in the 64-bit significand, so the sum stays above the tie.
    // 1e-400 is nonzero as an Extended but far below half of 2^-1074.
    const NarrowingCase cases[] = {
        {1.0_ext + 0x1p-53_ext, 1.0},                          // tie, to even
        {1.0_ext + 0x3p-53_ext, 1.0 + 0x1p-51},                // tie, to even
        {1.0_ext + 0x1p-53_ext + 0x1p-60_ext, 1.0 + 0x1p-52},  // above the tie
        {0.1_ext, 0.1},
        {DBL_MAX, DBL_MAX},
        {nextTowardZero(halfway), DBL_MAX},  // above DBL_MAX, rounds to it
        {-nextTowardZero(halfway), -DBL_MAX},
        {kInfinity, HUGE_VAL},
        {-kInfinity, -HUGE_VAL},
        // Denormal doubles and below: no fault, ties to even.
        {0x1p-1074_ext, 0x1p-1074},
        {0x1p-1075_ext, 0.0},  // tie between 0 and 2^-1074
        {0x1p-1075_ext + 0x1p-1130_ext, 0x1p-1074},
        {0x3p-1075_ext, 0x1p-1073},  // tie, to even
        {0x1p-1080_ext, 0.0},
        {DBL_MIN * 0.75_ext, DBL_MIN * 0.75},
        {numbers::readReal("1e-400"), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.expected));
        const double narrowed = toDouble(c.value);
        // The bytes are compared so that a zero of the wrong sign fails.
        EXPECT_EQ(std::memcmp(&narrowed, &c.expected, sizeof narrowed), 0) << narrowed;
    }
    EXPECT_TRUE(std::signbit(toDouble(-0.0_ext)));
    EXPECT_TRUE(std::isnan(toDouble(Extended::indefinite())));
}

TEST(ToDouble, RaisesOverflowWhereRoundingWouldGiveInfinity) {
    const Extended halfway = 0x1.fffffffffffff8p1023_ext;
    // halfway ties to the even neighbour 2^1024, which is no double, so the fault starts exactly
    // there. Infinity as input is different: it passes through in the test above.
    for (const Extended value :
         {halfway, -halfway, 0x1p1024_ext, 1e400_ext, -1e4000_ext, Extended::largest()}) {
        SCOPED_TRACE(static_cast<double>(value > 0 ? 1 : -1));
        expectFault(FaultKind::Overflow, [&] { toDouble(value); });
    }
}

struct RoundingCase {
    Extended value;
    std::int64_t expected;
};

TEST(RoundToInt64, RoundsTiesToEvenUpToTheBorders) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // 2.5000000000000000003 lies one unit above 2.5 in extended; by way of a double it would
    // become 2.5 and round to 2.
    const RoundingCase cases[] = {
        {0.5_ext, 0},
        {1.5_ext, 2},
        {2.5_ext, 2},
        {-0.5_ext, 0},
        {-1.5_ext, -2},
        {-2.5_ext, -2},
        {0.49999999999999999995_ext, 0},
        {2.5000000000000000003_ext, 3},
        {-1e-4000_ext, 0},
        {9223372036854775807.0_ext, kMax},      // 2^63 - 1 is exact in extended
        {9223372036854775806.5_ext, kMax - 1},  // tie, to even
        {-9223372036854775808.0_ext, kMin},
        {-9223372036854775807.5_ext, kMin},  // tie, to even
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(roundToInt64(c.value), c.expected);
    }
}

TEST(RoundToInt64, RaisesInvalidOperationOutsideTheRange) {
    // At 2^63 the spacing is 1, so below(-2^63) is the first value under the range. NaN and the
    // infinities raise the same fault as large finite values.
    for (const Extended value : {
             0x1p63_ext,                            // 2^63 itself
             0x1p63_ext - 0.5_ext,                  // a tie that rounds to 2^63
             numbers::testing::below(-0x1p63_ext),  // -2^63 - 1
             1e19_ext,
             -1e300_ext,
             kInfinity,
             -kInfinity,
             Extended::indefinite(),
         }) {
        SCOPED_TRACE(::testing::PrintToString(value));
        expectFault(FaultKind::InvalidOperation, [&] { roundToInt64(value); });
    }
}

}  // namespace
