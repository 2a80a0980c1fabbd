// The readings and the display patterns: every field text a page reads and
// every result it writes goes through one of these on each keystroke.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string_view>

#include "bench/budget.h"
#include "form/display_patterns.h"
#include "numbers/patterns.h"
#include "numbers/readings.h"

using namespace numbers::literals;

namespace {

// Texts a user can type into a field stay under this length; longer ones are
// measured but carry no budget.
constexpr std::size_t kBudgetedTextLength = 20;
constexpr double kReadingBudgetNs = 60;
constexpr double kFormatBudgetNs = 25;
// Values of 10^18 and more take the general form, whose texts of 15 digits
// and an exponent outgrow a string's own storage: one allocation more.
constexpr double kGeneralFormBudgetNs = 30;

// Reading is deduced from the function passed in, so one loop serves both readings and their
// figures can be compared.
template <class Reading>
void measureReading(benchmark::State& state, Reading reading, std::string_view text) {
    for (auto _ : state) {
        // A fresh copy in each iteration, handed to DoNotOptimize, makes the compiler assume that
        // the text may have changed. Without it the reading of a constant text could be worked out
        // once and moved out of the loop. The second call keeps the unused result from being
        // dropped.
        std::string_view input = text;
        benchmark::DoNotOptimize(input);
        benchmark::DoNotOptimize(reading(input));
    }
    // The limit is inclusive: texts of exactly 20 characters, such as blanks_20 with ten blanks
    // and ten digits, still carry the budget.
    if (text.size() <= kBudgetedTextLength) bench::budgetNanoseconds(state, kReadingBudgetNs);
}

// The function is passed by its bare name, which works only while readInteger has no overloads;
// with several, the template argument could not be deduced.
void BM_ReadInteger(benchmark::State& state, std::string_view text) {
    measureReading(state, numbers::readInteger, text);
}

void BM_ReadReal(benchmark::State& state, std::string_view text) {
    measureReading(state, numbers::readReal, text);
}

void BM_FormatFloat(benchmark::State& state, const numbers::DisplayPattern& pattern,
                    numbers::Extended value) {
    for (auto _ : state) {
        numbers::Extended input = value;
        benchmark::DoNotOptimize(input);
        benchmark::DoNotOptimize(numbers::formatFloat(pattern, input));
    }
    if (isFinite(value)) {
        bench::budgetNanoseconds(state,
                                 abs(value) >= 1e18_ext ? kGeneralFormBudgetNs : kFormatBudgetNs);
    }
}

void BM_DecimalText(benchmark::State& state) {
    for (auto _ : state) {
        // Set inside the loop for the same reason as the input texts: a known constant could be
        // turned into its text ahead of time.
        std::int32_t input = 255;
        benchmark::DoNotOptimize(input);
        benchmark::DoNotOptimize(numbers::decimalText(input));
    }
}

}  // namespace

// Plain, fractional, exponent, hexadecimal, long and malformed texts.
BENCHMARK_CAPTURE(BM_ReadInteger, plain, "9600");
BENCHMARK_CAPTURE(BM_ReadInteger, negative, "-9600");
BENCHMARK_CAPTURE(BM_ReadInteger, fractional, "11.0592");
BENCHMARK_CAPTURE(BM_ReadInteger, exponent, "1e9999");
BENCHMARK_CAPTURE(BM_ReadInteger, hexadecimal, "0x1F");
// Lies above 2147483647, the largest signed 32-bit integer, while the next case is exactly that
// number.
BENCHMARK_CAPTURE(BM_ReadInteger, wrapping, "9999999999");
BENCHMARK_CAPTURE(BM_ReadInteger, blanks_20, "          2147483647");
BENCHMARK_CAPTURE(BM_ReadInteger, malformed, "(Tarnwick 04/2002)");
BENCHMARK_CAPTURE(BM_ReadInteger, long_text,
                  "                                                "
                  "12345678901234567890123456789012");

BENCHMARK_CAPTURE(BM_ReadReal, plain, "9600");
BENCHMARK_CAPTURE(BM_ReadReal, fractional, "11.0592");
BENCHMARK_CAPTURE(BM_ReadReal, fractional_20, "-0.00000000001843200");
BENCHMARK_CAPTURE(BM_ReadReal, exponent, "1.8432E-6");
// Far above the largest double, about 1.8e308; the next case also exceeds the 80-bit extended
// range, which ends near 1.2e4932.
BENCHMARK_CAPTURE(BM_ReadReal, exponent_large, "1.2345e4000");
BENCHMARK_CAPTURE(BM_ReadReal, exponent_infinite, "1e9999");
BENCHMARK_CAPTURE(BM_ReadReal, digits_20, "12345678901234567890");
BENCHMARK_CAPTURE(BM_ReadReal, malformed_trailing, "11.0592 ");
// The note at the end of the list of common values, which ComboCommonChange reads when it is
// picked.
BENCHMARK_CAPTURE(BM_ReadReal, malformed_letters, "(Tarnwick 04/2002)");
BENCHMARK_CAPTURE(BM_ReadReal, long_text,
                  "3.14159265358979323846264338327950288419716939937510"
                  "58209749445923078164062862089e0");

// For each pattern a typical value, one near a rounding border, and one
// large enough for the general form.
BENCHMARK_CAPTURE(BM_FormatFloat, grouped7_typical, form::pattern::Grouped7, 921600.0_ext);
BENCHMARK_CAPTURE(BM_FormatFloat, grouped7_border, form::pattern::Grouped7, 1234567.5_ext);
BENCHMARK_CAPTURE(BM_FormatFloat, grouped7_general, form::pattern::Grouped7,
                  numbers::Extended(8.333333333333333e19));
BENCHMARK_CAPTURE(BM_FormatFloat, grouped6_typical, form::pattern::Grouped6, 12000000.0_ext / 1152);
BENCHMARK_CAPTURE(BM_FormatFloat, grouped6_border, form::pattern::Grouped6, 999.5_ext);
BENCHMARK_CAPTURE(BM_FormatFloat, grouped6_general, form::pattern::Grouped6, 1e18_ext);
BENCHMARK_CAPTURE(BM_FormatFloat, percent_typical, form::pattern::Percent,
                  numbers::Extended(0.16276041666666666));
BENCHMARK_CAPTURE(BM_FormatFloat, percent_border, form::pattern::Percent, numbers::Extended(1.005));
BENCHMARK_CAPTURE(BM_FormatFloat, percent_general, form::pattern::Percent,
                  numbers::Extended(1.2345678901234568e25));
BENCHMARK_CAPTURE(BM_FormatFloat, megahertz_typical, form::pattern::Megahertz, 9600 * 1.2e-5_ext);
BENCHMARK_CAPTURE(BM_FormatFloat, megahertz_border, form::pattern::Megahertz,
                  numbers::Extended(99.999996));
BENCHMARK_CAPTURE(BM_FormatFloat, megahertz_general, form::pattern::Megahertz, -1e20_ext);
BENCHMARK_CAPTURE(BM_FormatFloat, megahertz_unit_typical, form::pattern::MegahertzUnit,
                  ((9600 / 15625.0_ext) * 3) * 1);
BENCHMARK_CAPTURE(BM_FormatFloat, megahertz_unit_border, form::pattern::MegahertzUnit,
                  numbers::Extended(0.0000049));
BENCHMARK_CAPTURE(BM_FormatFloat, megahertz_unit_general, form::pattern::MegahertzUnit, 1e18_ext);
BENCHMARK_CAPTURE(BM_FormatFloat, megahertz_unit_infinite, form::pattern::MegahertzUnit,
                  numbers::Extended::infinity());

BENCHMARK(BM_DecimalText);
