// Start-up of the program against a bare Qt 6 window: both are started as new
// processes, alternately, and each ends at its first frame (first_frame_probe).
// The time runs from just before the process is spawned to the first frame;
// the memory is the process's peak resident set up to then.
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

constexpr double kBudgetRatio = 1.15;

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

// Each iteration starts both programs back to back, the bare window first in
// every other one, so that neither always runs on a warmer cache. The ratios
// are medians over the pairs: a burst of load elsewhere on the machine spoils
// a pair, not the figure.
void BM_StartUp(benchmark::State& state) {
    std::vector<double> programMs, bareMs, programMiB, bareMiB, timeRatios, memoryRatios;
    bool bareFirst = false;
    for (auto _ : state) {
        bareFirst = !bareFirst;
        const Launch first = launch(bareFirst ? TAVOLIN_BARE_WINDOW : TAVOLIN_STARTUP_PROBE);
        const Launch second = launch(bareFirst ? TAVOLIN_STARTUP_PROBE : TAVOLIN_BARE_WINDOW);
        const Launch& bare = bareFirst ? first : second;
        const Launch& program = bareFirst ? second : first;
        for (const Launch* run : {&bare, &program}) {
            if (!run->error.empty()) {
                state.SkipWithError(run->error.c_str());
                return;
            }
        }
        programMs.push_back(program.milliseconds);
        bareMs.push_back(bare.milliseconds);
        programMiB.push_back(program.peakMebibytes);
        bareMiB.push_back(bare.peakMebibytes);
        timeRatios.push_back(program.milliseconds / bare.milliseconds);
        memoryRatios.push_back(program.peakMebibytes / bare.peakMebibytes);
    }
    state.counters["tavolin_ms"] = median(programMs);
    state.counters["bare_ms"] = median(bareMs);
    state.counters["tavolin_MiB"] = median(programMiB);
    state.counters["bare_MiB"] = median(bareMiB);
    state.counters["time_ratio"] = median(timeRatios);
    state.counters["memory_ratio"] = median(memoryRatios);
    state.counters["budget_ratio"] = kBudgetRatio;
}

}  // namespace

BENCHMARK(BM_StartUp)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
