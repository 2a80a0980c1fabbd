// The user actions through the Qt view on the offscreen platform: from the Qt
// key or mouse event to every affected widget updated and repainted. Each
// iteration sends one action's events, then runs the event loop until the
// widget the action must change has painted again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QTableView>
#include <QWindow>
#include <string>
#include <string_view>

#include "bench/budget.h"
#include "form/program.h"
#include "view_qt/window.h"

namespace {

constexpr double kKeystrokeBudgetUs = 1500;
// The keystroke that rewrites the table's 512 rows.
constexpr double kDesiredBaudBudgetUs = 150;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) : QObject(&widget) { widget.installEventFilter(this); }
    int count() const { return count_; }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count_;
        return false;
    }

private:
    int count_ = 0;
};

// The program's window, shown offscreen and drawn once.
class OffscreenWindow {
public:
    OffscreenWindow()
        : program_([this](const toolkit::FaultReport& report) { fault_ = report.text; }),
          window_(program_.form()) {
        window_.show();
        // The first showing has run once the window is exposed and drawn.
        QElapsedTimer waited;
        waited.start();
        while (!(window_.windowHandle() != nullptr && window_.windowHandle()->isExposed()) &&
               waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        // The window makes a page's widgets when the page is first shown; all
        // of them exist here, as once the user has looked at every page, so
        // that every action updates as many widgets as it ever does.
        for (const toolkit::TControl* control : form().controls())
            window_.widgetFor(*control);
    }
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    form::TForm1& form() { return program_.form(); }
    view_qt::Window& window() { return window_; }

    template <class Widget>
    Widget& widget(const toolkit::TControl& control) {
        return *static_cast<Widget*>(window_.widgetFor(control));
    }

    // Chooses a page as the user would, and lets the screen catch up.
    void choosePage(toolkit::TTabSheet& page) {
        form().PageControl1.userSelectPage(page);
        window_.settle();
        QCoreApplication::processEvents();
    }

    // Runs the event loop until `counter` has seen a paint after `before`
    // paints; false if it never comes.
    static bool repainted(const PaintCounter& counter, int before) {
        for (int round = 0; round < 1000 && counter.count() == before; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        return counter.count() != before;
    }

    // After the measuring loop: every edit box and the grid show the model's texts.
    bool check(benchmark::State& state, bool ok) {
        if (!fault_.empty()) {
            state.SkipWithError(("fault reported: " + fault_).c_str());
            return false;
        }
        if (!ok) {
            state.SkipWithError("an action was refused or the widget it changes was not repainted");
            return false;
        }
        for (toolkit::TControl* control : form().controls()) {
            if (control->kind() != toolkit::ControlKind::Edit) continue;
            const auto& edit = toolkit::controlCast<toolkit::TEdit>(*control);
            if (widget<QLineEdit>(edit).text().toStdString() != edit.Text()) {
                state.SkipWithError((control->Name() + " does not show the model's text").c_str());
                return false;
            }
        }
        return true;
    }

private:
    std::string fault_;
    form::Program program_;
    view_qt::Window window_;
};

void sendKey(QWidget& widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &release);
}

void sendClick(QWidget& widget, QPoint position) {
    const QPointF local(position);
    const QPointF global(widget.mapToGlobal(position));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// One keystroke per iteration: a backspace that takes the last character
// away, then the character typed back, and so on.
bool keystroke(QLineEdit& edit, bool& removed, QChar last) {
    removed = !removed;
    if (removed)
        sendKey(edit, Qt::Key_Backspace, {});
    else
        sendKey(edit, last.unicode(), QString(last));
    return true;
}

// One measured keystroke: from the key event to the paint of `painted`'s
// widget. Not inlined: bench/view-keystroke-instructions counts this call.
[[gnu::noinline]] bool keystrokePainted(QLineEdit& edit, bool& removed, QChar last,
                                        const PaintCounter& painted) {
    const int before = painted.count();
    bool ok = keystroke(edit, removed, last);
    ok &= OffscreenWindow::repainted(painted, before);
    return ok;
}

// `shows` is the widget whose repaint ends the action.
void measureKeystrokes(benchmark::State& state, OffscreenWindow& screen, QLineEdit& edit,
                       QWidget& shows) {
    edit.setFocus();
    edit.end(false);
    const QChar last = edit.text().back();
    PaintCounter painted(shows);
    bool ok = true;
    bool removed = false;
    // Two keystrokes before the measured ones, which leave the text as it
    // was: the repaints that the window's set-up and the focus left pending
    // (the table's delayed layout among them) come in these, not in the first
    // measured one.
    for (int i = 0; i < 2; ++i) {
        const int before = painted.count();
        ok &= keystroke(edit, removed, last);
        ok &= OffscreenWindow::repainted(painted, before);
    }
    for (auto _ : state)
        ok &= keystrokePainted(edit, removed, last, painted);
    screen.check(state, ok);
}

void BM_ViewKeystrokeQuartz(benchmark::State& state, toolkit::TTabSheet form::TForm1::*page,
                            toolkit::TEdit form::TForm1::*result) {
    OffscreenWindow screen;
    form::TForm1& form = screen.form();
    screen.choosePage(form.*page);
    measureKeystrokes(state, screen, screen.widget<QLineEdit>(form.EditQuartz),
                      screen.widget<QLineEdit>(form.*result));
    bench::budgetMicroseconds(state, kKeystrokeBudgetUs);
}

// The rate text alternates between `rate` and `rate` without its last
// character. Where that changes the table's texts, the action ends with the
// table's repaint; where it does not ("9600 " and "9600" make the same rows),
// the table is computed again but has nothing to repaint, and the action
// ends with the repaint of the field, in the same paint pass.
void BM_ViewKeystrokeDesiredBaud(benchmark::State& state, std::string_view rate, double budgetUs,
                                 bool tableChanges) {
    OffscreenWindow screen;
    form::TForm1& form = screen.form();
    form.EditQuartzDesiredBaud.userReplace(rate);
    screen.window().settle();
    QCoreApplication::processEvents();
    auto& grid = screen.widget<QTableView>(form.StringGridQuartzMode1);
    auto& edit = screen.widget<QLineEdit>(form.EditQuartzDesiredBaud);
    measureKeystrokes(state, screen, edit, tableChanges ? *grid.viewport() : edit);
    if (budgetUs > 0) bench::budgetMicroseconds(state, budgetUs);
}

void BM_ViewClickSmod(benchmark::State& state) {
    OffscreenWindow screen;
    form::TForm1& form = screen.form();
    screen.choosePage(form.TabSheet2);
    auto& box = screen.widget<QCheckBox>(form.CheckBoxParmMode1SMOD);
    PaintCounter painted(screen.widget<QLineEdit>(form.EditParmMode1ReachedBaud));
    bool ok = true;
    for (auto _ : state) {
        const int before = painted.count();
        sendClick(box, box.rect().center());
        ok &= OffscreenWindow::repainted(painted, before);
    }
    screen.check(state, ok && form.CheckBoxParmMode1SMOD.Checked() == box.isChecked());
}

// Clicks alternate between the frequencies of rows 1 and 4 of the table for
// 9600 baud; each copy recomputes both other pages.
void BM_ViewChooseFrequency(benchmark::State& state) {
    OffscreenWindow screen;
    form::TForm1& form = screen.form();
    auto& grid = screen.widget<QTableView>(form.StringGridQuartzMode1);
    PaintCounter painted(*grid.viewport());
    bool ok = true;
    int row = 1;
    for (auto _ : state) {
        row = row == 1 ? 4 : 1;
        const int before = painted.count();
        // Model rows start below the header row.
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, 2));
        sendClick(*grid.viewport(), cell.center());
        ok &= OffscreenWindow::repainted(painted, before);
    }
    screen.check(state, ok && form.StringGridQuartzMode1.Row() == row);
}

}  // namespace

BENCHMARK_CAPTURE(BM_ViewKeystrokeQuartz, baud_rate_page, &form::TForm1::TabSheet1,
                  &form::TForm1::EditBaudBaudrate)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ViewKeystrokeQuartz, parameters_page, &form::TForm1::TabSheet2,
                  &form::TForm1::EditParmMode0ReachedBaud)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ViewKeystrokeDesiredBaud, rate_10, "10", kDesiredBaudBudgetUs, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ViewKeystrokeDesiredBaud, rate_9600, "9600 ", 0.0, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewClickSmod)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewChooseFrequency)->Unit(benchmark::kMicrosecond);

// The Qt application lives for the whole run; the offscreen platform unless
// the caller chose another.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
