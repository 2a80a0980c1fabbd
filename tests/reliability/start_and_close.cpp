// Starts the program as program_qt/main.cpp does, lets the event loop run until the
// window's first frame has been drawn, then closes the window the way the
// user's close button does, and ends with the program's own exit path. Run
// under valgrind, it shows that a whole session from start to close is clean.
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "form/program.h"
#include "view_qt/window.h"

namespace {

// Closes the window once the first paint pass and its flush are over.
class CloseAfterFirstFrame : public QObject {
public:
    explicit CloseAfterFirstFrame(QWidget& window) : window_(window) {}

    bool painted() const { return painted_; }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, &window_, [this] { window_.close(); });
        }
        return false;
    }

private:
    QWidget& window_;
    bool painted_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Counted, not shown: a modal report would wait for a user.
    int faults = 0;
    form::Program program([&](const toolkit::FaultReport&) { ++faults; });

    view_qt::Window shown(program.form());
    CloseAfterFirstFrame closer(shown);
    application.installEventFilter(&closer);
    // A window that never draws must not keep the test waiting for ever.
    QTimer::singleShot(120000, [] {
        std::fprintf(stderr, "no frame was drawn within two minutes\n");
        std::exit(2);
    });
    shown.showAsRequested(Qt::WindowNoState);
    QApplication::exec();
    application.removeEventFilter(&closer);
    if (!closer.painted()) {
        std::fprintf(stderr, "the event loop ended before the first frame\n");
        return 1;
    }
    if (faults != 0) {
        std::fprintf(stderr, "start-up reported %d fault(s)\n", faults);
        return 1;
    }
    return 0;
}
