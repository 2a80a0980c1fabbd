// Start-up of the Windows program against a bare Win32 window, under wine or
// Windows: both are started as new processes, alternately, and each ends at
// its first frame (win32_first_frame_probe). The time runs from just before
// the process is created to the first frame.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kBudgetRatio = 1.15;

struct Launch {
    double milliseconds = 0;
    std::string error;
};

// A path as the build gives it: under wine a Unix path, on the Z: drive.
std::wstring programPath(const char* path) {
    std::wstring wide(path, path + std::char_traits<char>::length(path));
    if (!wide.empty() && wide.front() == L'/') {
        std::replace(wide.begin(), wide.end(), L'/', L'\\');
        wide = L"Z:" + wide;
    }
    return wide;
}

Launch launch(const char* program) {
    Launch result;
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        result.error = "pipe failed";
        return result;
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = nullptr;
    const std::wstring path = programPath(program);
    std::wstring commandLine = L"\"" + path + L"\"";
    PROCESS_INFORMATION process{};

    LARGE_INTEGER start{};
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    const BOOL created = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    CloseHandle(writeEnd);
    if (!created) {
        CloseHandle(readEnd);
        result.error = "cannot start " + std::string(program);
        return result;
    }
    std::string output;
    char buffer[64];
    DWORD read = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0)
        output.append(buffer, read);
    CloseHandle(readEnd);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const long long frame = std::atoll(output.c_str());
    if (code != 0 || frame <= start.QuadPart) {
        result.error = std::string(program) + " ended without announcing its first frame";
        return result;
    }
    result.milliseconds =
        static_cast<double>(frame - start.QuadPart) * 1e3 / static_cast<double>(frequency.QuadPart);
    return result;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each iteration starts both programs back to back, the bare window first in
// every other one. The ratio is the median over the pairs.
void BM_StartUpWin32(benchmark::State& state) {
    std::vector<double> programMs, bareMs, timeRatios;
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
        timeRatios.push_back(program.milliseconds / bare.milliseconds);
    }
    state.counters["tavolin_ms"] = median(programMs);
    state.counters["bare_ms"] = median(bareMs);
    state.counters["time_ratio"] = median(timeRatios);
    state.counters["budget_ratio"] = kBudgetRatio;
}

}  // namespace

BENCHMARK(BM_StartUpWin32)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
