// User actions through the Win32 view: from the key message in the native
// edit box to every affected control updated and painted. Each iteration
// sends one keystroke to the box, runs what it posted, then paints every
// window it left to be painted, at once.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <string>
#include <string_view>

#include "form/program.h"
#include "bench/budget.h"
#include "view_win32/window.h"

namespace {

constexpr double kKeystrokeBudgetUs = 1500;

// Every waiting message but the paints, which are left to RedrawWindow.
void runPosted() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, WM_PAINT - 1, PM_REMOVE) ||
           PeekMessageW(&message, nullptr, WM_PAINT + 1, 0xFFFFFFFF, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The program's window, shown and drawn once, with the controls of every
// page made, as once the user has looked at every page.
class ShownWindow {
public:
    ShownWindow()
        : program_([this](const toolkit::FaultReport& report) { fault_ = report.text; }),
          window_(program_.form(), GetModuleHandleW(nullptr)) {
        window_.showAsRequested(SW_SHOWNORMAL);
        for (const toolkit::TControl* control : form().controls())
            window_.handleFor(*control);
        settle();
    }

    TForm1& form() { return program_.form(); }
    view_win32::Window& window() { return window_; }
    HWND handle(const toolkit::TControl& control) { return window_.handleFor(control); }

    void settle() {
        runPosted();
        RedrawWindow(window_.handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    void choosePage(toolkit::TTabSheet& page) {
        form().PageControl1.userSelectPage(page);
        window_.settle();
        settle();
    }
    void check(benchmark::State& state, bool ok) {
        if (!fault_.empty())
            state.SkipWithError(("fault report: " + fault_).c_str());
        else if (!ok)
            state.SkipWithError("a control was not painted after an action");
    }

private:
    std::string fault_;
    Program program_;
    view_win32::Window window_;
};

// The text alternates between its own and itself without its last
// character; `shows` is the window that must have been left to paint.
void measureKeystrokes(benchmark::State& state, ShownWindow& screen, HWND edit, HWND shows) {
    SetFocus(edit);
    const int length = GetWindowTextLengthW(edit);
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(length), length);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(edit, text.data(), length + 1);
    const wchar_t last = length > 0 ? text[static_cast<std::size_t>(length) - 1] : L'1';
    bool removed = false;
    bool ok = true;
    for (auto _ : state) {
        removed = !removed;
        SendMessageW(edit, WM_CHAR, removed ? VK_BACK : last, 1);
        runPosted();
        ok &= GetUpdateRect(shows, nullptr, FALSE) != FALSE;
        RedrawWindow(screen.window().handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        ok &= GetUpdateRect(shows, nullptr, FALSE) == FALSE;
    }
    screen.check(state, ok);
}

// The rate "10" and "1": every reload value and SMOD setting, 512 rows.
void BM_Win32KeystrokeDesiredBaud512Rows(benchmark::State& state) {
    ShownWindow screen;
    TForm1& form = screen.form();
    form.EditQuartzDesiredBaud.userReplace("10");
    screen.window().settle();
    screen.settle();
    if (form.StringGridQuartzMode1.RowCount() != 513) {
        state.SkipWithError("the table does not hold 512 rows");
        return;
    }
    measureKeystrokes(state, screen, screen.handle(form.EditQuartzDesiredBaud),
                      screen.handle(form.StringGridQuartzMode1));
    bench::budgetMicroseconds(state, kKeystrokeBudgetUs);
}

void BM_Win32KeystrokeQuartz(benchmark::State& state) {
    ShownWindow screen;
    TForm1& form = screen.form();
    screen.choosePage(form.TabSheet2);
    measureKeystrokes(state, screen, screen.handle(form.EditQuartz),
                      screen.handle(form.EditParmMode0ReachedBaud));
    bench::budgetMicroseconds(state, kKeystrokeBudgetUs);
}

}  // namespace

BENCHMARK(BM_Win32KeystrokeDesiredBaud512Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Win32KeystrokeQuartz)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    view_win32::initialise(GetModuleHandleW(nullptr));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
