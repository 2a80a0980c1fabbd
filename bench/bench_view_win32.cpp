// User actions through the Win32 view, against the same native work done by
// hand: from the key message in the native edit box to every affected
// control updated and painted. Each iteration sends one keystroke to the
// program's box, runs what it posted, then paints every window it left to be
// painted, at once; and does what a plain Win32 program does for the same
// keystroke in the window made by hand (win32_plain_window): the same key
// message to its box, the texts the program's window changed set in the same
// result fields, the grid given the same rows to draw, all painted.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/win32_plain_window.h"
#include "form/program.h"
#include "view_win32/text.h"
#include "view_win32/window.h"

namespace {

// The program's keystroke against the plain program's same native work.
constexpr double kKeystrokeBudgetRatio = 1.05;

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
        SetWindowPos(window_.handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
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

std::wstring textOf(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

BOOL CALLBACK collectEdit(HWND child, LPARAM data) {
    wchar_t type[16] = {};
    wchar_t parent[16] = {};
    GetClassNameW(child, type, 16);
    GetClassNameW(GetParent(child), parent, 16);
    // A combo box's own edit field is the combo box's.
    const bool field = lstrcmpiW(parent, L"ComboBox") != 0;
    if (field && IsWindowVisible(child))
        (*reinterpret_cast<std::map<int, std::wstring>*>(data))[GetDlgCtrlID(child)] =
            textOf(child);
    return TRUE;
}

// The texts of the program's edit boxes on show, by control id.
std::map<int, std::wstring> shownTexts(HWND window) {
    std::map<int, std::wstring> texts;
    EnumChildWindows(window, collectEdit, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// The rows the program's grid has in view, the fixed row first.
std::vector<std::vector<std::wstring>> rowsInView(const toolkit::TStringGrid& grid, int top) {
    std::vector<std::vector<std::wstring>> rows;
    for (int row : {0, top, top + 1, top + 2, top + 3, top + 4}) {
        if (row >= grid.RowCount()) break;
        auto& cells = rows.emplace_back();
        for (int col = 0; col < grid.ColCount; ++col)
            cells.push_back(view_win32::widen(grid.Cells(col, row)));
    }
    return rows;
}

// What one keystroke changes, as the plain program does it.
struct PlainKeystroke {
    std::vector<std::pair<HWND, std::wstring>> texts;
    std::vector<std::vector<std::wstring>> rows;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double now() {
    LARGE_INTEGER count{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

void paintAll(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The window made by hand, on a thread of its own: it has its own keyboard
// focus, in the box the keystrokes go to, as the program's window has in
// its box. Each keystroke is timed on that thread.
class PlainThread {
public:
    PlainThread(int page, int editId, const std::wstring& text)
        : page_(page), editId_(editId), text_(text) {
        ready_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, &PlainThread::run, this, 0, &threadId_);
        WaitForSingleObject(ready_, INFINITE);
    }
    ~PlainThread() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        CloseHandle(ready_);
    }
    PlainThread(const PlainThread&) = delete;
    PlainThread& operator=(const PlainThread&) = delete;

    HWND child(int id) const { return window_->child(id); }

    // The keystroke and its changes, painted; the time it took in µs.
    double keystroke(WPARAM key, const PlainKeystroke& stroke) {
        key_ = key;
        stroke_ = &stroke;
        PostThreadMessageW(threadId_, keystrokeMessage, 0, 0);
        WaitForSingleObject(ready_, INFINITE);
        return elapsed_;
    }

private:
    static constexpr UINT keystrokeMessage = WM_APP + 7;

    static DWORD WINAPI run(void* self) {
        static_cast<PlainThread*>(self)->loop();
        return 0;
    }
    void loop() {
        plain_window::PlainWindow plain(GetModuleHandleW(nullptr), true);
        window_ = &plain;
        plain.showPage(page_);
        SetWindowPos(plain.handle(), nullptr, 400, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ShowWindow(plain.handle(), SW_SHOWNOACTIVATE);
        HWND edit = plain.child(editId_);
        SetFocus(edit);
        SetWindowTextW(edit, text_.c_str());
        SendMessageW(edit, EM_SETSEL, text_.size(), static_cast<LPARAM>(text_.size()));
        paintAll(plain.handle());
        SetEvent(ready_);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (message.hwnd == nullptr && message.message == keystrokeMessage) {
                const double start = now();
                SendMessageW(edit, WM_CHAR, key_, 1);
                for (const auto& [field, shown] : stroke_->texts)
                    SetWindowTextW(field, shown.c_str());
                if (!stroke_->rows.empty()) plain.setCells(stroke_->rows);
                runPosted();
                paintAll(plain.handle());
                elapsed_ = now() - start;
                SetEvent(ready_);
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    int page_;
    int editId_;
    std::wstring text_;
    HANDLE ready_ = nullptr;
    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
    plain_window::PlainWindow* window_ = nullptr;
    WPARAM key_ = 0;
    const PlainKeystroke* stroke_ = nullptr;
    double elapsed_ = 0;
};

// The text alternates between its own and itself without its last
// character; `shows` is the window that must have been left to paint. The
// plain program's window shows the same page and takes the same keystroke in
// the same box; with `grid`, its grid draws the rows the program's has in
// view. The two take turns, the order turning every other keystroke.
void measureKeystrokes(benchmark::State& state, ShownWindow& screen, HWND edit, HWND shows,
                       int page, const toolkit::TStringGrid* grid) {
    SetFocus(edit);
    const int length = GetWindowTextLengthW(edit);
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(length), length);
    const std::wstring text = textOf(edit);
    const wchar_t last = length > 0 ? text[static_cast<std::size_t>(length) - 1] : L'1';
    PlainThread plain(page, GetDlgCtrlID(edit), text);
    // Neither window is the foreground one: a third one is, so that both
    // draw their boxes and carets alike.
    HWND foreground = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 900, 0, 40, 40,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(foreground);
    screen.settle();

    // The two keystrokes' changes, seen once in the program's window.
    bool ok = true;
    PlainKeystroke strokes[2];
    std::map<int, std::wstring> before = shownTexts(screen.window().handle());
    for (int i = 0; i < 2; ++i) {
        SendMessageW(edit, WM_CHAR, i == 0 ? VK_BACK : last, 1);
        screen.settle();
        std::map<int, std::wstring> after = shownTexts(screen.window().handle());
        for (const auto& [id, shown] : after)
            if (id != GetDlgCtrlID(edit) && before[id] != shown)
                strokes[i].texts.emplace_back(plain.child(id), shown);
        if (grid != nullptr) strokes[i].rows = rowsInView(*grid, grid->FixedRows);
        before = std::move(after);
    }

    std::vector<double> program, byHand;
    bool removed = false;
    for (auto _ : state) {
        removed = !removed;
        const WPARAM key = removed ? VK_BACK : last;
        const PlainKeystroke& stroke = strokes[removed ? 0 : 1];
        const bool programFirst = (program.size() / 2) % 2 == 0;
        if (!programFirst) byHand.push_back(plain.keystroke(key, stroke));
        const double start = now();
        SendMessageW(edit, WM_CHAR, key, 1);
        runPosted();
        // The checks are the benchmark's, not the keystroke's: not timed.
        const double posted = now();
        ok &= GetUpdateRect(shows, nullptr, FALSE) != FALSE;
        const double painting = now();
        paintAll(screen.window().handle());
        program.push_back(posted - start + now() - painting);
        ok &= GetUpdateRect(shows, nullptr, FALSE) == FALSE;
        if (programFirst) byHand.push_back(plain.keystroke(key, stroke));
    }
    screen.check(state, ok);
    DestroyWindow(foreground);
    const double programUs = median(program);
    const double plainUs = median(byHand);
    state.counters["tavolin_us"] = programUs;
    state.counters["plain_us"] = plainUs;
    state.counters["updates"] = static_cast<double>(strokes[0].texts.size());
    state.counters["time_ratio"] = plainUs > 0 ? programUs / plainUs : 0;
    state.counters["budget_ratio"] = kKeystrokeBudgetRatio;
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
                      screen.handle(form.StringGridQuartzMode1), 2, &form.StringGridQuartzMode1);
}

void BM_Win32KeystrokeQuartz(benchmark::State& state) {
    ShownWindow screen;
    TForm1& form = screen.form();
    screen.choosePage(form.TabSheet2);
    measureKeystrokes(state, screen, screen.handle(form.EditQuartz),
                      screen.handle(form.EditParmMode0ReachedBaud), 1, nullptr);
}

// What one native update costs by itself: a read-only result field given
// another text and painted; the grid's rows drawn again.
void BM_Win32PlainFieldUpdate(benchmark::State& state) {
    plain_window::PlainWindow plain(GetModuleHandleW(nullptr), false);
    ShowWindow(plain.handle(), SW_SHOWNOACTIVATE);
    paintAll(plain.handle());
    // The quartz page's result for mode 0.
    HWND field = plain.child(1007);
    bool other = false;
    for (auto _ : state) {
        other = !other;
        SetWindowTextW(field, other ? L"0.1153" : L"0.1152");
        paintAll(plain.handle());
    }
}

void BM_Win32PlainGridRepaint(benchmark::State& state) {
    plain_window::PlainWindow plain(GetModuleHandleW(nullptr), false);
    ShowWindow(plain.handle(), SW_SHOWNOACTIVATE);
    paintAll(plain.handle());
    HWND grid = plain.child(1018);
    for (auto _ : state) {
        InvalidateRect(grid, nullptr, FALSE);
        paintAll(plain.handle());
    }
}

}  // namespace

BENCHMARK(BM_Win32KeystrokeDesiredBaud512Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Win32KeystrokeQuartz)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Win32PlainFieldUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Win32PlainGridRepaint)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    view_win32::initialise(GetModuleHandleW(nullptr));
    plain_window::PlainWindow::registerClasses(GetModuleHandleW(nullptr));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
