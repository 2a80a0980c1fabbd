// Whole user actions on the shown headless window, from the user's entry
// point to the last handler's return. Each iteration is one action; actions
// alternate between two states so that every one of them changes something.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/budget.h"
#include "bench/headless_window.h"

namespace {

constexpr double kQuartzKeystrokeBudgetUs = 15;
// 512 rows, each three cells from one formatted frequency.
constexpr double kLargeTableKeystrokeBudgetUs = 15;
// A pasted text of a million characters is read whole at each keystroke.
constexpr double kLongTextKeystrokeBudgetUs = 1000;
constexpr std::size_t kLongText = 1000000;

// One keystroke per iteration: a backspace that takes the last character
// away, then, in the next iteration, that character typed back.
bool keystroke(toolkit::TEdit& edit, bool& removed, char last) {
    removed = !removed;
    return removed ? edit.userBackspace() : edit.userType(std::string_view(&last, 1));
}

void BM_KeystrokeQuartz(benchmark::State& state, toolkit::TTabSheet form::TForm1::*page) {
    bench::HeadlessWindow window;
    form::TForm1& form = window.form();
    bool ok = form.PageControl1.userSelectPage(form.*page);
    const char last = form.EditQuartz.Text().back();
    bool removed = false;
    for (auto _ : state)
        ok &= keystroke(form.EditQuartz, removed, last);
    window.check(state, ok);
    bench::budgetMicroseconds(state, kQuartzKeystrokeBudgetUs);
}

// A keystroke at the end of a quartz text of a million characters: zeros
// (read to the end), nines (M overflows early: a fault report each time), or
// letters (the reading stops at once).
void BM_KeystrokeLongQuartz(benchmark::State& state, char filler) {
    bench::HeadlessWindow window;
    form::TForm1& form = window.form();
    bool ok = form.PageControl1.userSelectPage(form.TabSheet2);
    ok &= form.EditQuartz.userReplace(std::string(kLongText, filler));
    bool removed = false;
    for (auto _ : state)
        ok &= keystroke(form.EditQuartz, removed, filler);
    state.counters["faults"] = static_cast<double>(window.faults());
    ok &= filler == '9' || window.faults() == 0;
    window.check(state, ok, filler == '9');
    bench::budgetMicroseconds(state, kLongTextKeystrokeBudgetUs);
}

// The rate text alternates between `rate` and `rate` without its last character.
void BM_KeystrokeDesiredBaud(benchmark::State& state, std::string_view rate, double budgetUs) {
    bench::HeadlessWindow window;
    form::TForm1& form = window.form();
    bool ok = form.EditQuartzDesiredBaud.userReplace(rate);
    bool removed = false;
    for (auto _ : state)
        ok &= keystroke(form.EditQuartzDesiredBaud, removed, rate.back());
    window.check(state, ok);
    if (budgetUs > 0) bench::budgetMicroseconds(state, budgetUs);
}

void BM_KeystrokeDesiredBaudParameters(benchmark::State& state) {
    bench::HeadlessWindow window;
    form::TForm1& form = window.form();
    bool ok = form.PageControl1.userSelectPage(form.TabSheet2);
    bool removed = false;
    for (auto _ : state)
        ok &= keystroke(form.EditDesiredBaud, removed, '0');
    window.check(state, ok);
}

void BM_ClickSmod(benchmark::State& state, toolkit::TTabSheet form::TForm1::*page,
                  toolkit::TCheckBox form::TForm1::*box) {
    bench::HeadlessWindow window;
    form::TForm1& form = window.form();
    bool ok = form.PageControl1.userSelectPage(form.*page);
    for (auto _ : state)
        ok &= (form.*box).userClick();
    window.check(state, ok);
}

// Choices alternate between rows 1 and 4 of the table for 9600 baud, so each
// copies a new frequency into the quartz input and recomputes both pages.
void BM_ChooseFrequency(benchmark::State& state) {
    bench::HeadlessWindow window;
    form::TForm1& form = window.form();
    bool ok = true;
    int row = 1;
    for (auto _ : state) {
        row = row == 1 ? 4 : 1;
        ok &= form.StringGridQuartzMode1.userMouseDown(2, row);
    }
    window.check(state, ok && form.StringGridQuartzMode1.Row() == row);
}

// Picks alternate between "12" and "11.0592" in the list of common values.
void BM_PickCommonValue(benchmark::State& state) {
    bench::HeadlessWindow window;
    form::TForm1& form = window.form();
    bool ok = form.PageControl1.userSelectPage(form.TabSheet1);
    const int twelve = 40;
    const int standard = 39;
    bool pickTwelve = false;
    for (auto _ : state) {
        pickTwelve = !pickTwelve;
        ok &= form.ComboCommon.userPick(pickTwelve ? twelve : standard);
    }
    window.check(state, ok && form.ComboCommon.Items[twelve] == "12");
}

// Leaving the quartz page and coming back: the return recomputes its table.
void BM_SwitchPage(benchmark::State& state) {
    bench::HeadlessWindow window;
    form::TForm1& form = window.form();
    bool ok = true;
    bool away = false;
    for (auto _ : state) {
        away = !away;
        ok &= form.PageControl1.userSelectPage(away ? form.TabSheet1 : form.TabSheetCalcQuartz);
    }
    window.check(state, ok);
}

// The program up to its shown window, without a screen.
void BM_StartUpHeadless(benchmark::State& state) {
    for (auto _ : state) {
        bench::HeadlessWindow window;
        benchmark::DoNotOptimize(&window);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_KeystrokeQuartz, baud_rate_page, &form::TForm1::TabSheet1);
BENCHMARK_CAPTURE(BM_KeystrokeQuartz, parameters_page, &form::TForm1::TabSheet2);

// 512 candidates each way ("10" and "1"), 81 and none ("9600 " and "9600",
// "600000 " and "600000": the same table each way).
BENCHMARK_CAPTURE(BM_KeystrokeLongQuartz, million_zeros, '0')->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeLongQuartz, million_nines, '9')->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeLongQuartz, million_letters, 'x')->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeDesiredBaud, rate_10, "10", kLargeTableKeystrokeBudgetUs)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeDesiredBaud, rate_9600, "9600 ", 0.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeDesiredBaud, rate_600000, "600000 ", 0.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeDesiredBaudParameters);

BENCHMARK_CAPTURE(BM_ClickSmod, parameters_page, &form::TForm1::TabSheet2,
                  &form::TForm1::CheckBoxParmMode1SMOD);
BENCHMARK_CAPTURE(BM_ClickSmod, baud_rate_page, &form::TForm1::TabSheet1, &form::TForm1::CheckBoxBaudSMOD);

BENCHMARK(BM_ChooseFrequency);
BENCHMARK(BM_PickCommonValue);
BENCHMARK(BM_SwitchPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartUpHeadless)->Unit(benchmark::kMicrosecond);
