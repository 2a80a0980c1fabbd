/*
 * Runs software arithmetic on Extended and the same operation on the x87, and describes in text
 * the first case where the two disagree. run draws operands from a seeded OperandSource and hands
 * them to check, which sets the x87 precision and then picks the comparison for the operation. An
 * empty optional means agreement all the way up; a string means a difference, which run counts.
 * Names and operations are mapped both ways for callers that choose operations by text.
 */
#include "tests/numbers/extended_differential.h"

#include <bit>
#include <cfenv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tests/numbers/extended_operands.h"
#include "tests/support/extended_precision.h"

#if !TAVOLIN_X87_LONG_DOUBLE
#error "the differential check needs long double to be the x87 type"
#endif

namespace extended_check {
namespace {

using numbers::Extended;

// Prints the raw fields beside the %La value, because the value alone would hide a NaN's payload.
// The longest text, with a value such as -0xf.fffffffffffffffp-16385, is 51 characters and fits
// the buffer.
std::string show(Extended x) {
    char text[64];
    std::snprintf(text, sizeof text, "%04x:%016" PRIx64 " (%La)", x.signAndExponent(),
                  x.significand(), static_cast<long double>(x));
    return text;
}

std::string showDouble(double d) {
    char text[64];
    std::snprintf(text, sizeof text, "%016" PRIx64 " (%a)", std::bit_cast<std::uint64_t>(d), d);
    return text;
}

// Compares fields rather than using ==, under which a NaN would differ from itself and -0 would
// equal +0.
bool same(Extended x, long double hardware) {
    const Extended h(hardware);
    return x.signAndExponent() == h.signAndExponent() && x.significand() == h.significand();
}

bool sameDouble(double x, double hardware) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(hardware);
}

std::optional<std::string> differs(std::string_view what, const std::string& operands,
                                   const std::string& got, const std::string& expected) {
    return std::string(what) + " " + operands + ": Extended " + got + ", x87 " + expected;
}

// The x87's quotient; a zero divisor is one of the cases compared, so the
// sanitizer's check of it stays out.
#if defined(__GNUC__)
__attribute__((no_sanitize("float-divide-by-zero"), noinline))
#endif
long double
hardwareQuotient(long double x, long double y) {
    return x / y;
}

std::optional<std::string> checkBinary(Operation operation, Extended a, Extended b) {
    const auto x = static_cast<long double>(a);
    const auto y = static_cast<long double>(b);
    Extended got;
    long double expected = 0;
    switch (operation) {
        case Operation::Add:
            got = a + b;
            expected = x + y;
            break;
        case Operation::Subtract:
            got = a - b;
            expected = x - y;
            break;
        case Operation::Multiply:
            got = a * b;
            expected = x * y;
            break;
        // Stands for Divide: check sends only the four arithmetic operations here.
        default:
            got = a / b;
            expected = hardwareQuotient(x, y);
            break;
    }
    if (same(got, expected)) return std::nullopt;
    return differs(operationName(operation), show(a) + ", " + show(b), show(got),
                   show(Extended(expected)));
}

std::optional<std::string> checkCompare(Extended a, Extended b) {
    const auto x = static_cast<long double>(a);
    const auto y = static_cast<long double>(b);
    // Both arrays and the label below list the operators in the same order, so change all three
    // together. For 1 and 2 the digits read 011100; with a NaN operand only != holds, giving
    // 010000.
    const bool got[] = {a == b, a != b, a<b, a <= b, a> b, a >= b};
    const bool expected[] = {x == y, x != y, x<y, x <= y, x> y, x >= y};
    if (std::memcmp(got, expected, sizeof got) == 0) return std::nullopt;
    std::string g;
    std::string e;
    for (int i = 0; i < 6; ++i) {
        g += got[i] ? '1' : '0';
        e += expected[i] ? '1' : '0';
    }
    return differs("compare (== != < <= > >=)", show(a) + ", " + show(b), g, e);
}

std::optional<std::string> checkToInt64(Extended a) {
    const std::optional<std::int64_t> got = nearestInt64(a);
    // Exception flags are sticky, so they are cleared right before llrintl, and after nearestInt64
    // so that nothing it raises is counted. llrintl signals a NaN or an out-of-range value, such
    // as 2^63, only through FE_INVALID; its return value is then unspecified.
    std::feclearexcept(FE_ALL_EXCEPT);
    const long long expected = std::llrintl(static_cast<long double>(a));
    const bool invalid = std::fetestexcept(FE_INVALID) != 0;
    // The first test catches one side having a result where the other has none. The second is
    // reached only when both agree on that, so expected is read only when it is valid.
    if (got.has_value() != !invalid || (got && *got != expected)) {
        return differs("to int64", show(a), got ? std::to_string(*got) : "invalid",
                       invalid ? "invalid" : std::to_string(expected));
    }
    return std::nullopt;
}

}  // namespace

std::string_view operationName(Operation operation) {
    switch (operation) {
        case Operation::Add:
            return "add";
        case Operation::Subtract:
            return "subtract";
        case Operation::Multiply:
            return "multiply";
        case Operation::Divide:
            return "divide";
        case Operation::Negate:
            return "negate";
        case Operation::Absolute:
            return "abs";
        case Operation::Compare:
            return "compare";
        case Operation::FromInt32:
            return "from-int32";
        case Operation::FromInt64:
            return "from-int64";
        case Operation::FromDouble:
            return "from-double";
        case Operation::ToDouble:
            return "to-double";
        case Operation::ToInt64:
            return "to-int64";
    }
    return "";
}

// Matches the whole name, case included. An operation left out of kOperations cannot be found here
// even if operationName knows it.
std::optional<Operation> operationNamed(std::string_view name) {
    for (const Operation operation : kOperations) {
        if (operationName(operation) == name) return operation;
    }
    return std::nullopt;
}

bool hardwareIsExtended() {
    const testing_support::ExtendedPrecision precision;
    // volatile makes the additions happen at run time under the thread's current rounding, instead
    // of being folded by the compiler.
    volatile long double one = 1;
    volatile long double tiny = 0x1p-63L;
    // Rounding downward or towards zero also takes 1 + 2^-64 to 1, so the last sum tells them
    // apart: 1 + 2^-63 + 2^-64 is a tie whose even neighbour is 1 + 2^-62, so only rounding to
    // nearest goes up there.
    volatile long double halfway = 0x1p-64L;
    // 1 + 2^-63 is exact only at 64-bit precision; 1 + 2^-64 is a tie that
    // rounds down only to nearest.
    return one + tiny != one && one + halfway == one && one + tiny + halfway != one + tiny;
}

std::optional<std::string> check(Operation operation, Extended a, Extended b, double d,
                                 std::int64_t i) {
    // Has to outlive the switch, since the helpers do their x87 arithmetic while it is in force.
    const testing_support::ExtendedPrecision precision;
    switch (operation) {
        case Operation::Add:
        case Operation::Subtract:
        case Operation::Multiply:
        case Operation::Divide:
            return checkBinary(operation, a, b);
        case Operation::Negate:
            if (same(-a, -static_cast<long double>(a))) return std::nullopt;
            return differs("negate", show(a), show(-a), "");
        case Operation::Absolute:
            if (same(abs(a), std::fabs(static_cast<long double>(a)))) return std::nullopt;
            return differs("abs", show(a), show(abs(a)), "");
        case Operation::Compare:
            return checkCompare(a, b);
        case Operation::FromInt32: {
            // Keeps the low 32 bits, so a 64-bit operand serves here too: 2^32 + 5 is checked as
            // 5.
            const auto n = static_cast<std::int32_t>(i);
            if (same(Extended(n), static_cast<long double>(n))) return std::nullopt;
            return differs("from int32", std::to_string(n), show(Extended(n)), "");
        }
        case Operation::FromInt64:
            if (same(Extended(i), static_cast<long double>(i))) return std::nullopt;
            return differs("from int64", std::to_string(i), show(Extended(i)), "");
        case Operation::FromDouble:
            if (same(Extended(d), static_cast<long double>(d))) return std::nullopt;
            return differs("from double", showDouble(d), show(Extended(d)),
                           show(Extended(static_cast<long double>(d))));
        case Operation::ToDouble: {
            const double got = nearestDouble(a);
            // The inner cast is exact, so the hardware rounds once, in the outer cast.
            const auto expected = static_cast<double>(static_cast<long double>(a));
            if (sameDouble(got, expected)) return std::nullopt;
            return differs("to double", show(a), showDouble(got), showDouble(expected));
        }
        case Operation::ToInt64:
            return checkToInt64(a);
    }
    return std::nullopt;
}

// Each call starts its own source, so a seed and count give the same operands whatever other
// operations ran before.
RunResult run(Operation operation, std::uint64_t seed, std::uint64_t count) {
    OperandSource source(seed);
    RunResult result;
    for (std::uint64_t n = 0; n < count; ++n) {
        Extended a;
        Extended b;
        double d = 0;
        std::int64_t i = 0;
        switch (operation) {
            case Operation::FromInt32:
            case Operation::FromInt64:
                i = source.int64Operand();
                break;
            case Operation::FromDouble:
                d = source.doubleOperand();
                break;
            case Operation::ToInt64:
                a = source.roundingOperand();
                break;
            case Operation::Multiply:
                // About a quarter of the multiplications use a halfway pair; the rest fall through
                // to the general operands.
                if (source.random().below(4) == 0) {
                    source.halfwayFactors(a, b);
                    break;
                }
                [[fallthrough]];
            default:
                a = source.operand();
                b = source.partner(a);
                // partner derives b from a, so swapping half of the time puts the derived operand
                // on either side, which matters for subtraction, division and comparison.
                if (source.random().coin()) std::swap(a, b);
        }
        ++result.operations;
        if (const std::optional<std::string> difference = check(operation, a, b, d, i)) {
            // The old count is tested before it grows, so only the first difference is stored
            // while later ones are just counted.
            if (result.differences++ == 0) result.firstDifference = *difference;
        }
    }
    return result;
}

}  // namespace extended_check
