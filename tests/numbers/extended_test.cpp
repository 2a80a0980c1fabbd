// Extended on cases whose bits are known, so that every processor checks the
// rounding it computes (the x87 comparison runs only where there is one).
#include "numbers/extended.h"
#include "numbers/bit_cast.h"
#include "numbers/powers_of_ten.h"
#include "numbers/wide_integer.h"
#include "tests/numbers/extended_operands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace {

using numbers::Extended;
using namespace numbers::literals;

// The significand holds its integer bit explicitly, so a finite value is significand * 2^(exponent
// - 0x3fff - 63), with the sign in bit 15 of the first word. Thus 0x3fff with 1ull << 63 is 1, and
// 0x3fbf, 64 lower, is 2^-64.
constexpr Extended bits(std::uint16_t signAndExponent, std::uint64_t significand) {
    return Extended::fromBits(signAndExponent, significand);
}

constexpr Extended kOne = bits(0x3fff, 0x8000000000000000);
// Exponent 0 has the same scale as exponent 1 but no integer bit, so a lone lowest bit is
// 2^-16445, the spacing of all denormals.
constexpr Extended kDenormMin = bits(0x0000, 1);
constexpr Extended kLargest = Extended::largest();
constexpr Extended kInfinity = Extended::infinity();

::testing::AssertionResult sameBits(Extended got, Extended expected) {
    // Comparing with == would not do: it takes -0 for +0 and finds a NaN unequal to itself. The
    // two words tell the zeros apart and let a NaN match its exact bits.
    if (got.signAndExponent() == expected.signAndExponent() &&
        got.significand() == expected.significand()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << std::hex << got.signAndExponent() << ":" << got.significand() << " instead of "
           << expected.signAndExponent() << ":" << expected.significand();
}

enum class Op { Add, Subtract, Multiply, Divide };

struct ArithmeticCase {
    const char* what;
    Extended a;
    Op op;
    Extended b;
    Extended expected;
};

Extended apply(Op op, Extended a, Extended b) {
    switch (op) {
        case Op::Add:
            return a + b;
        case Op::Subtract:
            return a - b;
        case Op::Multiply:
            return a * b;
        case Op::Divide:
            return a / b;
    }
    // Every enumerator returns inside the switch; this only gives the function a value on the
    // remaining path.
    return {};
}

class Rounding : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(Rounding, GivesTheNearestValueTiesToEven) {
    const ArithmeticCase& c = GetParam();
    EXPECT_TRUE(sameBits(apply(c.op, c.a, c.b), c.expected)) << c.what;
}

// Just above 1 the spacing is 2^-63, so 2^-64 is half a unit; just below 1 it is 2^-64, so there
// 2^-65 is the tie. A last significand bit of 0 makes a neighbour even, which is why 1 wins both
// ties. The largest value has exponent 0x7ffe, hence its half unit has 0x7ffe - 64 = 0x7fbe. The
// tiny product 2^-16382 * (1 - 2^-64) lies halfway between the largest denormal, which is odd, and
// the smallest normal, which is even.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rounding,
    ::testing::Values(
        ArithmeticCase{"1 + 2^-64 ties to the even 1", kOne, Op::Add, bits(0x3fbf, 1ull << 63),
                       kOne},
        ArithmeticCase{"(1 + 2^-63) + 2^-64 ties up to the even neighbour",
                       bits(0x3fff, 0x8000000000000001), Op::Add, bits(0x3fbf, 1ull << 63),
                       bits(0x3fff, 0x8000000000000002)},
        ArithmeticCase{"1 - 2^-65 ties to 1 across the binade", kOne, Op::Subtract,
                       bits(0x3fbe, 1ull << 63), kOne},
        ArithmeticCase{"1 - (2^-65 + 2^-128) lies just below the tie", kOne, Op::Subtract,
                       bits(0x3fbe, 0x8000000000000001), bits(0x3ffe, 0xffffffffffffffff)},
        ArithmeticCase{"4 - 0.93 ulp: the far operand's bits decide after renormalising",
                       bits(0x4001, 1ull << 63), Op::Subtract, bits(0x3fc0, 0xef3e2f5ef80fae9a),
                       bits(0x4000, 0xffffffffffffffff)},
        ArithmeticCase{"the smallest denormal halved ties to +0", kDenormMin, Op::Multiply,
                       bits(0x3ffe, 1ull << 63), bits(0, 0)},
        ArithmeticCase{"1.5 smallest denormals tie to 2", bits(0, 3), Op::Divide,
                       bits(0x4000, 1ull << 63), bits(0, 2)},
        ArithmeticCase{"the largest denormal and one more make the smallest normal",
                       bits(0, 0x7fffffffffffffff), Op::Add, kDenormMin, bits(1, 1ull << 63)},
        ArithmeticCase{"a tiny product rounds up into the normals", bits(1, 1ull << 63),
                       Op::Multiply, bits(0x3ffe, 0xffffffffffffffff), bits(1, 1ull << 63)},
        ArithmeticCase{"the largest value plus half an ulp overflows", kLargest, Op::Add,
                       bits(0x7fbe, 1ull << 63), kInfinity},
        ArithmeticCase{"twice the largest value overflows", kLargest, Op::Multiply, 2, kInfinity},
        ArithmeticCase{"1 / 3 rounds up", kOne, Op::Divide, 3, bits(0x3ffd, 0xaaaaaaaaaaaaaaab)},
        ArithmeticCase{"2 / 3 rounds up", 2, Op::Divide, 3, bits(0x3ffe, 0xaaaaaaaaaaaaaaab)},
        ArithmeticCase{"-0 + -0 stays -0", -Extended(), Op::Add, -Extended(), -Extended()},
        ArithmeticCase{"-0 + +0 is +0", -Extended(), Op::Add, Extended(), Extended()},
        ArithmeticCase{"x - x is +0", -kLargest, Op::Subtract, -kLargest, Extended()},
        ArithmeticCase{"-0 * 5 is -0", -Extended(), Op::Multiply, 5, -Extended()},
        ArithmeticCase{"1 / -0 is -infinity", kOne, Op::Divide, -Extended(), -kInfinity},
        ArithmeticCase{"1 / infinity is +0", kOne, Op::Divide, kInfinity, Extended()}));

TEST(ExtendedSpecialValues, InvalidOperationsGiveNaNAndNaNIsUnordered) {
    const Extended nan = kInfinity - kInfinity;
    // The first four values come from invalid operations on operands that are not NaN; the last
    // shows that a NaN survives arithmetic with an ordinary number.
    for (const Extended x :
         {nan, Extended() * kInfinity, Extended() / Extended(), kInfinity / -kInfinity, nan + 1}) {
        EXPECT_TRUE(isNaN(x));
    }
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    // All four ordered comparisons are false for a NaN, so !(a < b) must not be rewritten as a >=
    // b.
    EXPECT_FALSE(nan < 1 || nan > 1 || nan <= 1 || nan >= 1);
    EXPECT_TRUE(-Extended() == Extended());
    // The last comparison crosses the border where the exponent word goes from 0 to 1: the two
    // values are adjacent, one denormal unit apart.
    EXPECT_TRUE(-kInfinity < -kLargest && kDenormMin > -Extended() &&
                bits(1, 1ull << 63) > bits(0, 0x7fffffffffffffff));
    EXPECT_TRUE(sameBits(abs(-kInfinity), kInfinity));
}

TEST(ExtendedSpecialValues, NaNOperandsPassOnAsTheX87ChoosesThem) {
    const Extended quiet = bits(0xffff, 0xc000000000000001);
    // Bit 62 of the significand marks a NaN as quiet. It is clear here, and setting it turns
    // 0xb0... into the 0xf0... expected below.
    const Extended signalling = bits(0x7fff, 0xb000000000000000);
    // The NaN operand, quieted; of two, the quiet one, else the larger significand.
    EXPECT_TRUE(sameBits(signalling * 2, bits(0x7fff, 0xf000000000000000)));
    // The quiet operand wins on either side of the operator, although the signalling one has the
    // smaller significand here and the opposite sign.
    EXPECT_TRUE(sameBits(signalling + quiet, quiet));
    EXPECT_TRUE(sameBits(quiet / signalling, quiet));
    // Both are quiet, so the significands decide: ...02 beats ...01, and the result keeps the sign
    // of the operand it came from.
    EXPECT_TRUE(
        sameBits(bits(0x7fff, 0xc000000000000002) - quiet, bits(0x7fff, 0xc000000000000002)));
    // With no NaN among the operands there is nothing to pass on, and the invalid operation gives
    // the indefinite value.
    EXPECT_TRUE(sameBits(Extended() / Extended(), Extended::indefinite()));
}

TEST(ExtendedConversions, FromIntegersAndDoublesAreExact) {
    EXPECT_TRUE(
        sameBits(Extended(std::numeric_limits<std::int64_t>::min()), bits(0xc03e, 1ull << 63)));
    // 2^63 - 1 has 63 significant bits, so normalising moves it left by one place: the lowest bit
    // is 0 and the exponent is 0x3fff + 62 = 0x403d.
    EXPECT_TRUE(sameBits(Extended(std::numeric_limits<std::int64_t>::max()),
                         bits(0x403d, 0xfffffffffffffffe)));
    EXPECT_TRUE(sameBits(Extended(-1), bits(0xbfff, 1ull << 63)));
    // The smallest denormal double, 2^-1074, is a normal value here: the exponent becomes 0x3fff -
    // 1074 = 0x3bcd and the integer bit is set.
    EXPECT_TRUE(
        sameBits(Extended(std::numeric_limits<double>::denorm_min()), bits(0x3bcd, 1ull << 63)));
    EXPECT_TRUE(
        sameBits(Extended(-std::numeric_limits<double>::max()), bits(0xc3fe, 0xfffffffffffff800)));
    EXPECT_TRUE(sameBits(Extended(-0.0), -Extended()));
    EXPECT_TRUE(isNaN(Extended(std::numeric_limits<double>::quiet_NaN())));
}

TEST(ExtendedConversions, NearestDoubleRoundsOnceTiesToEven) {
    struct Case {
        Extended value;
        double expected;
    };
    // A normal double drops the low 11 bits of the significand, so 0x400 is the tie and 0x800 one
    // unit of the double. 0xc00 is one and a half units and goes to the even two, 1 + 2^-51. Among
    // denormal doubles more bits drop out; rounding first to 53 bits and then again would lose the
    // last bit of 0x8000000000000001 and turn 2^-1074 into 0.
    const Case cases[] = {
        {bits(0x3fff, 0x8000000000000400), 1.0},  // 1 + 2^-53, a tie
        {bits(0x3fff, 0x8000000000000401), 0x1.0000000000001p0},
        {bits(0x3fff, 0x8000000000000c00), 0x1.0000000000002p0},
        {bits(0x43fe, 0xfffffffffffffbff), std::numeric_limits<double>::max()},
        {bits(0x43fe, 0xfffffffffffffc00), std::numeric_limits<double>::infinity()},
        {bits(0x3bcc, 1ull << 63), 0.0},  // 2^-1075, a tie below the smallest denormal
        {bits(0x3bcc, 0x8000000000000001), 0x1p-1074},
        {bits(0x3bcd, 0xc000000000000000), 0x1p-1073},  // 1.5 denormals
        {-bits(0x0001, 1ull << 63), -0.0},
        {-kInfinity, -std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        // The bits are compared because -0.0 == 0.0 would hide a lost sign.
        EXPECT_EQ(numbers::bitCast<std::uint64_t>(nearestDouble(c.value)),
                  numbers::bitCast<std::uint64_t>(c.expected))
            << c.expected;
    }
    EXPECT_TRUE(std::isnan(nearestDouble(Extended::indefinite())));
}

TEST(ExtendedConversions, NearestInt64TiesToEvenWithinTheRange) {
    struct Case {
        Extended value;
        std::optional<std::int64_t> expected;
    };
    const Extended half = Extended(1) / 2;
    const Extended twoTo63 = bits(0x403e, 1ull << 63);
    // Just below 2^63 the spacing is 1/2, so twoTo63 - half is exact. It ties between the odd 2^63
    // - 1 and the even 2^63, which does not fit; its negative rounds to -2^63, which does. The
    // range therefore has to be judged on the rounded value, not on the operand.
    const Case cases[] = {
        {Extended(5) / 2, 2},
        {Extended(7) / 2, 4},
        {Extended(-5) / 2, -2},
        {half, 0},
        {-half, 0},
        {bits(0x3ffe, 0x8000000000000001), 1},
        {twoTo63, std::nullopt},
        {-twoTo63, std::numeric_limits<std::int64_t>::min()},
        {twoTo63 - half, std::nullopt},  // rounds to 2^63
        {-(twoTo63 - half), std::numeric_limits<std::int64_t>::min()},
        {bits(0x403d, 0xfffffffffffffffe), std::numeric_limits<std::int64_t>::max()},
        {kDenormMin, 0},
        {kInfinity, std::nullopt},
        {Extended::indefinite(), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nearestInt64(c.value), c.expected)
            << std::hex << c.value.signAndExponent() << ":" << c.value.significand();
    }
}

// Every division of significands: where x86-64 divides in hardware, that
// quotient and the one in 32-bit digits (every other target's) must both be
// the exact one. Each case is built from its answer, high:low = q * d + r.
TEST(ExtendedWideDivision, HardwareAndDigitsGiveTheExactQuotient) {
    constexpr std::uint64_t kTop = Extended::kIntegerBit;
    constexpr std::uint64_t kOnes = ~std::uint64_t{0};
    struct Case {
        std::uint64_t divisor, quotient, remainder;
    };
    std::vector<Case> cases = {
        {kTop, 0, 0},        {kTop, kOnes, kTop - 1}, {kOnes, kOnes, kOnes - 1},
        {kOnes, 1, 0},       {kTop | 1, kOnes, 0},    {kTop, 1, kTop - 1},
        {kOnes, kTop, kTop}, {kTop + 12345, 0, kTop}, {0xfffffffe00000001, 0xffffffff, 7},
    };
    extended_check::Random random(29);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t divisor = random.next() | kTop;
        const std::uint64_t quotient = i % 7 == 0 ? random.next() >> (i % 64) : random.next();
        const std::uint64_t remainder = i % 5 == 0 ? divisor - 1 : random.next() % divisor;
        cases.push_back({divisor, quotient, remainder});
    }
    for (const Case& c : cases) {
        numbers::detail::Wide dividend = numbers::detail::multiplyWide(c.quotient, c.divisor);
        dividend.low += c.remainder;
        dividend.high += dividend.low < c.remainder ? 1 : 0;
        std::uint64_t hardware = 0;
        std::uint64_t digits = 0;
        ASSERT_EQ(numbers::detail::divideWide(dividend.high, dividend.low, c.divisor, hardware),
                  c.quotient)
            << std::hex << c.divisor << " " << c.quotient << " " << c.remainder;
        ASSERT_EQ(hardware, c.remainder);
        ASSERT_EQ(numbers::detail::divideInDigits(dividend.high, dividend.low, c.divisor, digits),
                  c.quotient)
            << std::hex << c.divisor << " " << c.quotient << " " << c.remainder;
        ASSERT_EQ(digits, c.remainder);
    }
}

// The scaling by powers of ten divides with precomputed reciprocals; the
// quotient must be the one of the plain division, in every rounding case.
TEST(ExtendedReciprocalDivision, GivesThePlainQuotient) {
    extended_check::OperandSource source(17);
    extended_check::Random& random = source.random();
    for (int i = 0; i < 200000; ++i) {
        // The top bit of the divisor is set throughout, as in a normal significand. Every fourth
        // round replaces the random divisor by an extreme one, 2^63 or all ones in turn.
        std::uint64_t divisor = random.next() | Extended::kIntegerBit;
        if (i % 4 == 0) divisor = i % 8 == 0 ? Extended::kIntegerBit : ~std::uint64_t{0};
        // The high half stays below the divisor, otherwise the quotient would need more than 64
        // bits. divisor - 1 is the largest one allowed and gives the largest quotients.
        const std::uint64_t high = i % 3 == 0 ? divisor - 1 : random.next() % divisor;
        const std::uint64_t low = i % 5 == 0 ? ~std::uint64_t{0} : random.next();
        std::uint64_t expected = 0;
        std::uint64_t got = 0;
        const std::uint64_t q = numbers::detail::divideWide(high, low, divisor, expected);
        // Both forms must agree in the quotient and also in what they store through the last
        // argument, which the next assertion compares.
        ASSERT_EQ(
            numbers::detail::divideWide(high, low, numbers::detail::reciprocalOf(divisor), got), q);
        ASSERT_EQ(got, expected);
    }
    // The tables are taken by reference so that they stay arrays and std::size works for each
    // length. Entry k of one table must belong to entry k of the other. A failed ASSERT leaves
    // only this lambda, so the remaining tables are still checked.
    auto check = [&](const auto& powers, const auto& reciprocals) {
        for (std::size_t k = 0; k < std::size(powers); ++k) {
            for (int i = 0; i < 3000; ++i) {
                const Extended x = source.operand();
                ASSERT_TRUE(
                    sameBits(divideByReciprocal(x, powers[k], reciprocals[k]), x / powers[k]))
                    << k << " " << std::hex << x.signAndExponent() << ":" << x.significand();
            }
        }
    };
    check(numbers::detail::kPowersUnits, numbers::detail::kReciprocalsUnits);
    check(numbers::detail::kPowersOf32, numbers::detail::kReciprocalsOf32);
    check(numbers::detail::kPowersOf512, numbers::detail::kReciprocalsOf512);
}

// Every rounding takes its bits from shiftRightJam: against a shift by one
// place at a time that gathers what falls out, at every distance across
// both halves and beyond, for values whose lost bits sit in either half or
// in none. The low half counts only as a sticky bit once anything moves.
TEST(WideInteger, ShiftRightJamKeepsTheHighHalfExactAndTheRestAsTheStickyBit) {
    using numbers::detail::Wide;
    auto reference = [](Wide value, unsigned distance) {
        if (distance == 0) return value;
        std::uint64_t lost = value.low != 0 ? 1 : 0;
        value.low = 0;
        for (unsigned i = 0; i < distance; ++i) {
            lost |= value.low & 1;
            value = {value.high >> 1, (value.low >> 1) | (value.high << 63)};
        }
        return Wide{value.high, value.low | lost};
    };
    constexpr std::uint64_t kOnes = ~std::uint64_t{0};
    std::vector<Wide> values = {{Extended::kIntegerBit, 0},
                                {Extended::kIntegerBit, 1},
                                {1, 0},
                                {0, 1},
                                {0, Extended::kIntegerBit},
                                {kOnes, kOnes},
                                {kOnes, 0},
                                {0x8000000000000001, 0x8000000000000000}};
    extended_check::Random random(29);
    for (int i = 0; i < 24; ++i)
        values.push_back({random.next(), i % 3 == 0 ? 0 : random.next()});
    for (const Wide& value : values) {
        for (unsigned distance = 0; distance <= 140; ++distance) {
            Wide got = value;
            numbers::detail::shiftRightJam(got, distance);
            const Wide want = reference(value, distance);
            ASSERT_TRUE(got.high == want.high && got.low == want.low)
                << std::hex << value.high << ":" << value.low << " >> " << std::dec << distance
                << " gave " << std::hex << got.high << ":" << got.low << " instead of " << want.high
                << ":" << want.low;
        }
    }
}

// The product in 32-bit pieces serves targets without a 128-bit integer;
// here it is checked against a sum of shifted copies, on every target.
TEST(WideInteger, ProductInHalvesIsTheFullProduct) {
    using numbers::detail::Wide;
    auto bySums = [](std::uint64_t a, std::uint64_t b) {
        Wide sum{0, 0};
        for (int i = 0; i < 64; ++i) {
            if (((b >> i) & 1) == 0) continue;
            // Bit i of b contributes a << i, spread over two halves. Place 0 is separate because
            // shifting a 64-bit value by 64 is undefined.
            const Wide shifted{i == 0 ? 0 : a >> (64 - i), a << i};
            const std::uint64_t low = sum.low + shifted.low;
            // An unsigned sum smaller than one of its terms has wrapped, which is the carry into
            // the high half.
            sum = {sum.high + shifted.high + (low < sum.low ? 1 : 0), low};
        }
        return sum;
    };
    constexpr std::uint64_t kOnes = ~std::uint64_t{0};
    // The factors around 2^32 put the load on the borders between the 32-bit pieces. kOnes * kOnes
    // needs every carry: its high half is kOnes - 1, its low half 1.
    std::vector<std::uint64_t> factors = {
        0, 1, 2, 0xffffffff, 0x100000000, 0x100000001, Extended::kIntegerBit, kOnes, kOnes - 1};
    extended_check::Random random(31);
    for (int i = 0; i < 40; ++i)
        factors.push_back(random.next());
    for (const std::uint64_t a : factors) {
        for (const std::uint64_t b : factors) {
            const Wide got = numbers::detail::multiplyInHalves(a, b);
            const Wide want = bySums(a, b);
            const Wide wide = numbers::detail::multiplyWide(a, b);
            ASSERT_TRUE(got.high == want.high && got.low == want.low && wide.high == want.high &&
                        wide.low == want.low)
                << std::hex << a << " * " << b;
        }
    }
}

TEST(ExtendedConstants, DecimalLiteralsAreTheNearestValue) {
    // A quotient of two exact integers is rounded once, like the literal.
    struct Case {
        Extended literal;
        Extended quotient;
    };
    constexpr std::int64_t kMillion = 1000000;
    // Numerators and divisors are below 2^64 and so exact. The 1e27 row is a product instead, and
    // exact as well: 10^27 is 5^27 * 2^27, and 5^27 fits in 63 bits.
    const Case cases[] = {
        {1.2e-5_ext, Extended(12) / kMillion},
        {6.4e-5_ext, Extended(64) / kMillion},
        {3.2e-5_ext, Extended(32) / kMillion},
        {0.1_ext, Extended(1) / 10},
        {11.0592_ext, Extended(110592) / 10000},
        {1e27_ext, Extended(1000000000000000000) * 1000000000},
        {1'000'000.0_ext, Extended(kMillion)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(sameBits(c.literal, c.quotient));
    EXPECT_TRUE(sameBits(1.18973149535723176502e4932_ext, kLargest));
    // The largest value is about 1.1897e4932, so this literal lies far beyond half a unit above it
    // and becomes infinity.
    EXPECT_TRUE(sameBits(1.2e4932_ext, kInfinity));
    EXPECT_TRUE(sameBits(3.6452e-4951_ext, kDenormMin));
    EXPECT_TRUE(sameBits(1e-4951_ext, Extended()));  // below half the smallest denormal
    EXPECT_TRUE(sameBits(0e5_ext, Extended()));
}

}  // namespace
