// User actions through the Win32 view, against the same native work done by
// hand: from the key message in the native edit box to every affected
// control updated and painted. Each iteration sends one keystroke to the
// program's box, runs what it posted, then paints every window it left to be
// painted, at once; and does what a plain Win32 program does for the same
// keystroke in the window made by hand (win32_plain_window): the same key
// message to its box, the texts the program's window changed set in the same
// result fields, the grid given the same rows to draw, all painted.
//
// Both windows live on threads of their own, made and driven alike: each has
// its own message loop and keyboard focus, and each keystroke runs and is
// timed on the window's thread. The time is split into the key's handling,
// the writes of the result fields' texts, what was posted and the painting.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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

double now() {
    static const double frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    return static_cast<double>(count.QuadPart) * 1e6 / frequency;
}

// Every waiting message but the paints, which are left to RedrawWindow.
void runPosted() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, WM_PAINT - 1, PM_REMOVE) ||
           PeekMessageW(&message, nullptr, WM_PAINT + 1, 0xFFFFFFFF, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void paintAll(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// A thread with a message loop of its own, which runs the work it is given
// and then waits for more. The windows made in that work are the thread's.
class WindowThread {
public:
    WindowThread() {
        done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, &WindowThread::start, this, 0, &id_);
        WaitForSingleObject(done_, INFINITE);
    }
    ~WindowThread() {
        PostThreadMessageW(id_, WM_QUIT, 0, 0);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        CloseHandle(done_);
    }
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    // Runs `work` on the thread and returns when it is done.
    void run(const std::function<void()>& work) {
        work_ = &work;
        PostThreadMessageW(id_, runMessage, 0, 0);
        WaitForSingleObject(done_, INFINITE);
    }

private:
    static constexpr UINT runMessage = WM_APP + 7;

    static DWORD WINAPI start(void* self) {
        static_cast<WindowThread*>(self)->loop();
        return 0;
    }
    void loop() {
        MSG message;
        // The thread's queue exists before the first work is posted to it.
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        SetEvent(done_);
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (message.hwnd == nullptr && message.message == runMessage) {
                (*work_)();
                SetEvent(done_);
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    HANDLE done_ = nullptr;
    HANDLE thread_ = nullptr;
    DWORD id_ = 0;
    const std::function<void()>* work_ = nullptr;
};

// The time a result field spends in its text being set and in its painting,
// and the messages it gets, summed until taken. Put on the same fields of
// both windows, in front of every procedure the fields have. It replaces
// the window's procedure itself: comctl32's subclassing reads a window
// property, a round trip to wine's server, at every message.
class FieldWatch {
public:
    FieldWatch() = default;
    FieldWatch(const FieldWatch&) = delete;
    FieldWatch& operator=(const FieldWatch&) = delete;

    void watch(HWND field) {
        const std::lock_guard lock(mutex());
        watched()[field] = {this,
                            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                                field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&procedure)))};
        fields_.push_back(field);
    }
    void unwatch() {
        const std::lock_guard lock(mutex());
        for (HWND field : fields_) {
            SetWindowLongPtrW(field, GWLP_WNDPROC,
                              reinterpret_cast<LONG_PTR>(watched()[field].original));
            watched().erase(field);
        }
        fields_.clear();
    }
    struct Sums {
        double writes = 0;
        double painting = 0;
        double messages = 0;
    };
    Sums take() { return std::exchange(sums_, Sums{}); }

private:
    struct Watched {
        FieldWatch* watch = nullptr;
        WNDPROC original = nullptr;
    };
    static std::mutex& mutex() {
        static std::mutex shared;
        return shared;
    }
    static std::map<HWND, Watched>& watched() {
        static std::map<HWND, Watched> fields;
        return fields;
    }

    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        Watched field;
        {
            const std::lock_guard lock(mutex());
            field = watched()[hwnd];
        }
        FieldWatch& self = *field.watch;
        ++self.sums_.messages;
        double* sum = message == WM_SETTEXT ? &self.sums_.writes
                      : message == WM_PAINT || message == WM_NCPAINT || message == WM_ERASEBKGND
                          ? &self.sums_.painting
                          : nullptr;
        // A paint's erase and frame come inside it: the outer message counts.
        if (sum == nullptr || self.inside_)
            return CallWindowProcW(field.original, hwnd, message, wParam, lParam);
        self.inside_ = true;
        const double start = now();
        const LRESULT result = CallWindowProcW(field.original, hwnd, message, wParam, lParam);
        *sum += now() - start;
        self.inside_ = false;
        return result;
    }

    std::vector<HWND> fields_;
    Sums sums_;
    bool inside_ = false;
};

// One keystroke's time, in µs, split: the key's handling up to the last
// write (for the program: the edit box, the model and the view; for the
// plain program: the edit box and setting the texts and rows), of it the
// result fields' texts being set, what was posted, and the painting, of it
// the result fields'.
struct Split {
    double total = 0;
    double key = 0;
    double writes = 0;
    double posted = 0;
    double painting = 0;
    double fieldPainting = 0;
    double fieldMessages = 0;
};

// Times one keystroke: `key` sends it and does its writes; what was posted
// runs, then `window` is painted. `beforePaint`, the benchmark's own check,
// runs in between, outside the time.
Split timeKeystroke(
    HWND window, FieldWatch& watch, const std::function<void()>& key,
    const std::function<void()>& beforePaint = [] {}) {
    watch.take();
    const double start = now();
    key();
    const double keyed = now();
    const FieldWatch::Sums keying = watch.take();
    runPosted();
    const double posted = now();
    beforePaint();
    const double checked = now();
    paintAll(window);
    const double painted = now();
    const FieldWatch::Sums painting = watch.take();
    return {posted - start + painted - checked,
            keyed - start - keying.writes,
            keying.writes + painting.writes,
            posted - keyed,
            painted - checked,
            keying.painting + painting.painting,
            keying.messages + painting.messages};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The medians of each part over the keystrokes, as counters named `side`_part.
void reportSplit(benchmark::State& state, const std::string& side,
                 const std::vector<Split>& splits) {
    const std::pair<const char*, double Split::*> parts[] = {
        {"_us", &Split::total},
        {"_key_us", &Split::key},
        {"_writes_us", &Split::writes},
        {"_posted_us", &Split::posted},
        {"_paint_us", &Split::painting},
        {"_field_paint_us", &Split::fieldPainting},
        {"_field_messages", &Split::fieldMessages}};
    for (const auto& [name, part] : parts) {
        std::vector<double> values;
        for (const Split& split : splits)
            values.push_back(split.*part);
        state.counters[side + name] = median(values);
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

    form::TForm1& form() { return program_.form(); }
    view_win32::Window& window() { return window_; }
    HWND handle(const toolkit::TControl& control) { return window_.handleFor(control); }
    const std::string& fault() const { return fault_; }

    void settle() {
        runPosted();
        paintAll(window_.handle());
    }
    void choosePage(toolkit::TTabSheet& page) {
        form().PageControl1.userSelectPage(page);
        window_.settle();
        settle();
    }

private:
    std::string fault_;
    form::Program program_;
    view_win32::Window window_;
};

std::wstring textOf(HWND hwnd) {
    return view_win32::windowText(hwnd);
}

using Fields = std::map<int, std::pair<HWND, std::wstring>>;

BOOL CALLBACK collectEdit(HWND child, LPARAM data) {
    wchar_t type[16] = {};
    wchar_t parent[16] = {};
    GetClassNameW(child, type, 16);
    GetClassNameW(GetParent(child), parent, 16);
    // A combo box's own edit field is the combo box's.
    const bool field = lstrcmpiW(parent, L"ComboBox") != 0;
    if (field && IsWindowVisible(child))
        (*reinterpret_cast<Fields*>(data))[GetDlgCtrlID(child)] = {child, textOf(child)};
    return TRUE;
}

// The program's windows on show with their texts, by control id.
Fields shownTexts(HWND window) {
    Fields texts;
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

// The window made by hand, on the page the program shows, its box holding
// the program's text with the caret at its end and the keyboard focus.
struct PlainSide {
    PlainSide(int page, int editId, const std::wstring& text)
        : window(GetModuleHandleW(nullptr), true), edit(window.child(editId)) {
        window.showPage(page);
        SetWindowPos(window.handle(), nullptr, 400, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ShowWindow(window.handle(), SW_SHOWNOACTIVATE);
        SetFocus(edit);
        SetWindowTextW(edit, text.c_str());
        SendMessageW(edit, EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
        paintAll(window.handle());
    }
    plain_window::PlainWindow window;
    HWND edit;
    FieldWatch watch;
};

// The text alternates between its own and itself without its last
// character; `shows` is the window that must have been left to paint. The
// plain program's window shows the same page and takes the same keystroke in
// the same box; with `grid`, its grid draws the rows the program's has in
// view. The two take turns, the order turning every other keystroke.
void measureKeystrokes(benchmark::State& state, WindowThread& thread, ShownWindow& screen,
                       const toolkit::TControl& editControl, const toolkit::TControl& showsControl,
                       int page, const toolkit::TStringGrid* grid) {
    // Neither window is the foreground one: a third one is, so that both
    // draw their boxes and carets alike. It comes first: a window that loses
    // the foreground loses its focus too.
    HWND foreground = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 900, 0, 40, 40,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(foreground);
    HWND edit = nullptr;
    HWND shows = nullptr;
    std::wstring text;
    wchar_t last = L'1';
    bool focused = false;
    thread.run([&] {
        edit = screen.handle(editControl);
        shows = screen.handle(showsControl);
        SetFocus(edit);
        const int length = GetWindowTextLengthW(edit);
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(length), length);
        text = textOf(edit);
        if (length > 0) last = text[static_cast<std::size_t>(length) - 1];
        focused = GetFocus() == edit;
    });
    WindowThread plainThread;
    std::optional<PlainSide> plain;
    plainThread.run([&] {
        plain.emplace(page, GetDlgCtrlID(edit), text);
        focused &= GetFocus() == plain->edit;
    });

    // The two keystrokes' changes, seen once in the program's window; the
    // changed fields watched on both sides.
    PlainKeystroke strokes[2];
    FieldWatch watch;
    thread.run([&] {
        screen.settle();
        Fields before = shownTexts(screen.window().handle());
        std::vector<int> changed;
        for (int i = 0; i < 2; ++i) {
            SendMessageW(edit, WM_CHAR, i == 0 ? VK_BACK : last, 1);
            screen.settle();
            Fields after = shownTexts(screen.window().handle());
            for (const auto& [id, shown] : after)
                if (id != GetDlgCtrlID(edit) && before[id].second != shown.second) {
                    strokes[i].texts.emplace_back(plain->window.child(id), shown.second);
                    if (std::find(changed.begin(), changed.end(), id) == changed.end()) {
                        changed.push_back(id);
                        watch.watch(shown.first);
                    }
                }
            if (grid != nullptr) strokes[i].rows = rowsInView(*grid, grid->FixedRows);
            before = std::move(after);
        }
        focused &= textOf(edit) == text;
        plainThread.run([&] {
            for (int id : changed)
                plain->watch.watch(plain->window.child(id));
        });
    });

    if (!focused || strokes[0].texts.empty() || strokes[1].texts.empty()) {
        state.SkipWithError("the keystrokes do not change the results in the box with the focus");
        DestroyWindow(foreground);
        plainThread.run([&] { plain.reset(); });
        return;
    }

    bool ok = true;
    std::vector<Split> program, byHand;
    bool removed = false;
    for (auto _ : state) {
        removed = !removed;
        const WPARAM key = removed ? VK_BACK : last;
        const PlainKeystroke& stroke = strokes[removed ? 0 : 1];
        const bool programFirst = (program.size() / 2) % 2 == 0;
        const auto plainKeystroke = [&] {
            plainThread.run([&] {
                byHand.push_back(timeKeystroke(plain->window.handle(), plain->watch, [&] {
                    SendMessageW(plain->edit, WM_CHAR, key, 1);
                    for (const auto& [field, shown] : stroke.texts)
                        SetWindowTextW(field, shown.c_str());
                    if (!stroke.rows.empty()) plain->window.setCells(stroke.rows);
                }));
            });
        };
        if (!programFirst) plainKeystroke();
        thread.run([&] {
            HWND window = screen.window().handle();
            program.push_back(timeKeystroke(
                window, watch, [&] { SendMessageW(edit, WM_CHAR, key, 1); },
                [&] { ok &= GetUpdateRect(shows, nullptr, FALSE) != FALSE; }));
            ok &= GetUpdateRect(shows, nullptr, FALSE) == FALSE;
        });
        if (programFirst) plainKeystroke();
    }
    thread.run([&] { watch.unwatch(); });
    plainThread.run([&] {
        plain->watch.unwatch();
        plain.reset();
    });
    DestroyWindow(foreground);
    if (!screen.fault().empty())
        state.SkipWithError(("fault report: " + screen.fault()).c_str());
    else if (!ok)
        state.SkipWithError("a control was left unpainted after a keystroke");
    reportSplit(state, "tavolin", program);
    reportSplit(state, "plain", byHand);
    const double programUs = state.counters["tavolin_us"];
    const double plainUs = state.counters["plain_us"];
    state.counters["updates"] = static_cast<double>(strokes[0].texts.size());
    state.counters["time_ratio"] = plainUs > 0 ? programUs / plainUs : 0;
    state.counters["budget_ratio"] = kKeystrokeBudgetRatio;
}

// The program's window on a thread of its own, made and destroyed there.
class ProgramSide {
public:
    ProgramSide() {
        thread_.run([&] { screen_.emplace(); });
    }
    ~ProgramSide() {
        thread_.run([&] { screen_.reset(); });
    }
    WindowThread& thread() { return thread_; }
    ShownWindow& screen() { return *screen_; }

private:
    WindowThread thread_;
    std::optional<ShownWindow> screen_;
};

// The rate "10" and "1": every reload value and SMOD setting, 512 rows.
void BM_Win32KeystrokeDesiredBaud512Rows(benchmark::State& state) {
    ProgramSide side;
    ShownWindow& screen = side.screen();
    form::TForm1& form = screen.form();
    bool rows = false;
    side.thread().run([&] {
        form.EditQuartzDesiredBaud.userReplace("10");
        screen.window().settle();
        screen.settle();
        rows = form.StringGridQuartzMode1.RowCount() == 513;
    });
    if (!rows) {
        state.SkipWithError("the table does not hold 512 rows");
        return;
    }
    measureKeystrokes(state, side.thread(), screen, form.EditQuartzDesiredBaud,
                      form.StringGridQuartzMode1, 2, &form.StringGridQuartzMode1);
}

void BM_Win32KeystrokeQuartz(benchmark::State& state) {
    ProgramSide side;
    ShownWindow& screen = side.screen();
    form::TForm1& form = screen.form();
    side.thread().run([&] { screen.choosePage(form.TabSheet2); });
    measureKeystrokes(state, side.thread(), screen, form.EditQuartz, form.EditParmMode0ReachedBaud,
                      1, nullptr);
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

BENCHMARK(BM_Win32KeystrokeDesiredBaud512Rows)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Win32KeystrokeQuartz)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Win32PlainFieldUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Win32PlainGridRepaint)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (!view_win32::initialise(GetModuleHandleW(nullptr))) return 1;
    plain_window::PlainWindow::registerClasses(GetModuleHandleW(nullptr));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
