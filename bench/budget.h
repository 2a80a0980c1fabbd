#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// bench/run compares the median real time of a benchmark with these counters.
inline void budgetNanoseconds(benchmark::State& state, double nanoseconds) {
    state.counters["budget_ns"] = nanoseconds;
}

inline void budgetMicroseconds(benchmark::State& state, double microseconds) {
    budgetNanoseconds(state, microseconds * 1e3);
}

}  // namespace bench
