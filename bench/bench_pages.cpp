// The three page recalculations, called directly on the shown headless
// window with its inputs as they stand at start unless a case sets them.
#include <benchmark/benchmark.h>

#include <string_view>

#include "bench/headless_window.h"

namespace {

void BM_CalcBaudrate(benchmark::State& state, toolkit::TRadioButton form::TForm1::*mode) {
    bench::HeadlessWindow window;
    form::TForm1& form = window.form();
    (form.*mode).SetChecked(true);
    for (auto _ : state)
        form.CalcBaudrate();
    window.check(state);
}

void BM_CalcParameters(benchmark::State& state, bool smod) {
    bench::HeadlessWindow window;
    form::TForm1& form = window.form();
    form.SetParmSMOD(smod);
    for (auto _ : state)
        form.CalcParameters();
    window.check(state);
}

void BM_CalcQuartz(benchmark::State& state, std::string_view rate) {
    bench::HeadlessWindow window;
    form::TForm1& form = window.form();
    form.EditQuartzDesiredBaud.SetText(rate);
    for (auto _ : state)
        form.CalcQuartz();
    const toolkit::TStringGrid& grid = form.StringGridQuartzMode1;
    state.counters["candidates"] = grid.rowIsBlank(1) ? 0 : grid.RowCount() - 1;
    window.check(state);
}

}  // namespace

BENCHMARK_CAPTURE(BM_CalcBaudrate, mode0, &form::TForm1::RadioButtonBaudMode0);
BENCHMARK_CAPTURE(BM_CalcBaudrate, mode1, &form::TForm1::RadioButtonBaudMode1);
BENCHMARK_CAPTURE(BM_CalcBaudrate, mode2, &form::TForm1::RadioButtonBaudMode2);

BENCHMARK_CAPTURE(BM_CalcParameters, smod_off, false);
BENCHMARK_CAPTURE(BM_CalcParameters, smod_on, true);

// 512 candidates, 81, and none.
BENCHMARK_CAPTURE(BM_CalcQuartz, rate_1, "1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CalcQuartz, rate_9600, "9600")->Unit(benchmark::kMicrosecond);
// Finds no candidate, so its counter reads 0.
BENCHMARK_CAPTURE(BM_CalcQuartz, rate_600000, "600000")->Unit(benchmark::kMicrosecond);
