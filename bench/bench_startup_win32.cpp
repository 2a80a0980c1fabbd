// Start-up of the Windows program against two yardsticks, under wine or
// Windows: a bare Win32 window and the program's window made by hand
// (win32_plain_main). The three are started as new processes, in turn, and
// each ends at its first frame (win32_first_frame_probe). The time runs from
// just before the process is created to the first frame.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Against the window made by hand: what the program's own code adds.
constexpr double kBudgetRatio = 1.10;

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
    // The program's line is read once it has ended, not up to the pipe's end:
    // a process that wine starts from the program (a service, the desktop)
    // can inherit the pipe's other end and keep it open long after. The line
    // is far shorter than the pipe's buffer.
    WaitForSingleObject(process.hProcess, INFINITE);
    std::string output;
    DWORD waiting = 0;
    while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
        char buffer[64];
        DWORD read = 0;
        if (!ReadFile(readEnd, buffer, std::min<DWORD>(waiting, sizeof buffer), &read, nullptr) ||
            read == 0)
            break;
        output.append(buffer, read);
    }
    CloseHandle(readEnd);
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

// Each iteration starts the three programs back to back, the order turning
// by one each time. The ratios are the medians over the rounds.
void BM_StartUpWin32(benchmark::State& state) {
    const char* programs[] = {TAVOLIN_STARTUP_PROBE, TAVOLIN_PLAIN_WINDOW, TAVOLIN_BARE_WINDOW};
    std::vector<double> times[3];
    std::vector<double> plainRatios, bareRatios, plainBareRatios;
    std::size_t round = 0;
    for (auto _ : state) {
        double ms[3] = {};
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t which = (round + i) % 3;
            const Launch run = launch(programs[which]);
            if (!run.error.empty()) {
                state.SkipWithError(run.error.c_str());
                return;
            }
            ms[which] = run.milliseconds;
        }
        ++round;
        for (std::size_t i = 0; i < 3; ++i)
            times[i].push_back(ms[i]);
        plainRatios.push_back(ms[0] / ms[1]);
        bareRatios.push_back(ms[0] / ms[2]);
        plainBareRatios.push_back(ms[1] / ms[2]);
    }
    state.counters["tavolin_ms"] = median(times[0]);
    state.counters["plain_ms"] = median(times[1]);
    state.counters["bare_ms"] = median(times[2]);
    state.counters["time_ratio"] = median(plainRatios);
    state.counters["bare_time_ratio"] = median(bareRatios);
    state.counters["plain_bare_ratio"] = median(plainBareRatios);
    state.counters["budget_ratio"] = kBudgetRatio;
}

}  // namespace

BENCHMARK(BM_StartUpWin32)->Iterations(60)->Unit(benchmark::kMillisecond)->UseRealTime();
