#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "numbers/faults.h"
#include "numbers/readings.h"

namespace {

using numbers::FaultKind;
using numbers::FloatingPointFault;
using numbers::roundToInt64;
using numbers::toDouble;

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

template <typename Call>
void expectFault(FaultKind kind, Call call) {
    try {
        call();
        ADD_FAILURE() << "no fault raised";
    } catch (const FloatingPointFault& fault) {
        EXPECT_EQ(fault.kind(), kind);
    }
}

TEST(FloatingPointFault, MessagesAreTheFaultReportTexts) {
    EXPECT_STREQ(FloatingPointFault(FaultKind::Overflow).what(),
                 "Gleitkomma\xC3\xBC"
                 "berlauf");
    EXPECT_STREQ(FloatingPointFault(FaultKind::InvalidOperation).what(),
                 "Ung\xC3\xBCltige Gleitkommaoperation");
    EXPECT_STREQ(FloatingPointFault(FaultKind::DivisionByZero).what(),
                 "Gleitkommadivision durch Null");
    const std::exception& base = FloatingPointFault(FaultKind::Overflow);
    EXPECT_EQ(std::string(base.what()),
              "Gleitkomma\xC3\xBC"
              "berlauf");
}

struct NarrowingCase {
    long double value;
    double expected;
};

TEST(ToDouble, RoundsToNearestEvenUpToTheLargestDouble) {
    // 2^1024 - 2^970 lies halfway between DBL_MAX and 2^1024.
    const long double halfway = 0x1.fffffffffffff8p1023L;
    const NarrowingCase cases[] = {
        {1.0L + 0x1p-53L, 1.0},                       // tie, to even
        {1.0L + 0x3p-53L, 1.0 + 0x1p-51},             // tie, to even
        {1.0L + 0x1p-53L + 0x1p-60L, 1.0 + 0x1p-52},  // above the tie
        {0.1L, 0.1},
        {DBL_MAX, DBL_MAX},
        {std::nextafter(halfway, 0.0L), DBL_MAX},  // above DBL_MAX, rounds to it
        {-std::nextafter(halfway, 0.0L), -DBL_MAX},
        {kInfinity, HUGE_VAL},
        {-kInfinity, -HUGE_VAL},
        // Denormal doubles and below: no fault, ties to even.
        {0x1p-1074L, 0x1p-1074},
        {0x1p-1075L, 0.0},  // tie between 0 and 2^-1074
        {0x1p-1075L + 0x1p-1130L, 0x1p-1074},
        {0x3p-1075L, 0x1p-1073},  // tie, to even
        {0x1p-1080L, 0.0},
        {DBL_MIN * 0.75L, DBL_MIN * 0.75},
        {numbers::readReal("1e-400"), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.expected));
        const double narrowed = toDouble(c.value);
        EXPECT_EQ(std::memcmp(&narrowed, &c.expected, sizeof narrowed), 0) << narrowed;
    }
    EXPECT_TRUE(std::signbit(toDouble(-0.0L)));
    EXPECT_TRUE(std::isnan(toDouble(std::numeric_limits<long double>::quiet_NaN())));
}

TEST(ToDouble, RaisesOverflowWhereRoundingWouldGiveInfinity) {
    const long double halfway = 0x1.fffffffffffff8p1023L;
    for (const long double value : {halfway, -halfway, 0x1p1024L, 1e400L, -1e4000L,
                                    std::numeric_limits<long double>::max()}) {
        SCOPED_TRACE(static_cast<double>(value > 0 ? 1 : -1));
        expectFault(FaultKind::Overflow, [&] { toDouble(value); });
    }
}

struct RoundingCase {
    long double value;
    std::int64_t expected;
};

TEST(RoundToInt64, RoundsTiesToEvenUpToTheBorders) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const RoundingCase cases[] = {
        {0.5L, 0},
        {1.5L, 2},
        {2.5L, 2},
        {-0.5L, 0},
        {-1.5L, -2},
        {-2.5L, -2},
        {0.49999999999999999995L, 0},
        {2.5000000000000000003L, 3},
        {-1e-4000L, 0},
        {9223372036854775807.0L, kMax},      // 2^63 - 1 is exact in extended
        {9223372036854775806.5L, kMax - 1},  // tie, to even
        {-9223372036854775808.0L, kMin},
        {-9223372036854775807.5L, kMin},  // tie, to even
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(roundToInt64(c.value), c.expected);
    }
}

TEST(RoundToInt64, RaisesInvalidOperationOutsideTheRange) {
    for (const long double value : {
             0x1p63L,                               // 2^63 itself
             0x1p63L - 0.5L,                        // a tie that rounds to 2^63
             std::nextafter(-0x1p63L, -kInfinity),  // -2^63 - 1
             1e19L,
             -1e300L,
             kInfinity,
             -kInfinity,
             std::numeric_limits<long double>::quiet_NaN(),
         }) {
        SCOPED_TRACE(static_cast<double>(value));
        expectFault(FaultKind::InvalidOperation, [&] { roundToInt64(value); });
    }
}

}  // namespace
