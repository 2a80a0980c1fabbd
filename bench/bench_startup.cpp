// Start-up of the program against two yardsticks: a bare Qt 6 window
// (bare_window.cpp) and the same window made the plain way with Qt's widgets
// (plain_window.cpp). All three are started as new processes, in turn, and
// each ends at its first frame (first_frame_probe). The time runs from just
// before the process is spawned to the first frame; the memory is the
// process's peak resident set up to then.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Against the bare window: what Qt's widgets cost comes on top of it.
constexpr double kTimeBudgetBare = 1.15;
constexpr double kMemoryBudgetBare = 1.07;
// Against the plain window: Tavolin's view must not cost more than Qt's own
// widgets for the same window.
constexpr double kTimeBudgetPlain = 0.95;

struct Launch {
    double milliseconds = 0;
    double peakMebibytes = 0;
    std::string error;
};

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The environment of this process, with the offscreen platform unless the
// caller chose one.
std::vector<char*> childEnvironment(std::vector<std::string>& storage) {
    bool platformSet = false;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        storage.emplace_back(*entry);
        if (storage.back().rfind("QT_QPA_PLATFORM=", 0) == 0) platformSet = true;
    }
    if (!platformSet) storage.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> pointers;
    for (std::string& entry : storage)
        pointers.push_back(entry.data());
    pointers.push_back(nullptr);
    return pointers;
}

Launch launch(const char* program) {
    Launch result;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        result.error = "pipe failed";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> storage;
    std::vector<char*> environment = childEnvironment(storage);
    std::array<char*, 2> arguments{const_cast<char*>(program), nullptr};

    const long long start = monotonicNanoseconds();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program, &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        result.error = std::string("cannot start ") + program;
        return result;
    }

    std::string output;
    std::array<char, 64> buffer{};
    for (;;) {
        const ssize_t n = read(pipeEnds[0], buffer.data(), buffer.size());
        if (n > 0) {
            output.append(buffer.data(), static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipeEnds[0]);

    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const long long frame = std::atoll(output.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || frame <= start) {
        result.error = std::string(program) + " ended without announcing its first frame";
        return result;
    }
    result.milliseconds = static_cast<double>(frame - start) / 1e6;
    result.peakMebibytes = static_cast<double>(usage.ru_maxrss) / 1024;  // ru_maxrss is in KiB
    return result;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each iteration starts the three programs back to back, the order turning
// by one each time, so that none always runs on a warmer cache. The ratios
// are medians over the iterations: a burst of load elsewhere on the machine
// spoils an iteration, not the figure.
void BM_StartUp(benchmark::State& state) {
    enum { Program, Bare, Plain, Count };
    const char* const paths[Count] = {TAVOLIN_STARTUP_PROBE, TAVOLIN_BARE_WINDOW,
                                      TAVOLIN_PLAIN_WINDOW};
    std::vector<double> ms[Count], mebibytes[Count];
    std::vector<double> timeRatios, memoryRatios, plainTimeRatios, plainMemoryRatios;
    int first = 0;
    for (auto _ : state) {
        Launch runs[Count];
        for (int i = 0; i < Count; ++i) {
            const int which = (first + i) % Count;
            runs[which] = launch(paths[which]);
            if (!runs[which].error.empty()) {
                state.SkipWithError(runs[which].error.c_str());
                return;
            }
        }
        first = (first + 1) % Count;
        for (int which = 0; which < Count; ++which) {
            ms[which].push_back(runs[which].milliseconds);
            mebibytes[which].push_back(runs[which].peakMebibytes);
        }
        timeRatios.push_back(runs[Program].milliseconds / runs[Bare].milliseconds);
        memoryRatios.push_back(runs[Program].peakMebibytes / runs[Bare].peakMebibytes);
        plainTimeRatios.push_back(runs[Program].milliseconds / runs[Plain].milliseconds);
        plainMemoryRatios.push_back(runs[Program].peakMebibytes / runs[Plain].peakMebibytes);
    }
    state.counters["tavolin_ms"] = median(ms[Program]);
    state.counters["bare_ms"] = median(ms[Bare]);
    state.counters["plain_ms"] = median(ms[Plain]);
    state.counters["tavolin_MiB"] = median(mebibytes[Program]);
    state.counters["bare_MiB"] = median(mebibytes[Bare]);
    state.counters["plain_MiB"] = median(mebibytes[Plain]);
    state.counters["time_ratio"] = median(timeRatios);
    state.counters["budget_time_ratio"] = kTimeBudgetBare;
    state.counters["memory_ratio"] = median(memoryRatios);
    state.counters["budget_memory_ratio"] = kMemoryBudgetBare;
    state.counters["plain_time_ratio"] = median(plainTimeRatios);
    state.counters["budget_plain_time_ratio"] = kTimeBudgetPlain;
    state.counters["plain_memory_ratio"] = median(plainMemoryRatios);
}

}  // namespace

BENCHMARK(BM_StartUp)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
