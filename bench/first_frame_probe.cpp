// Linked into a program beside its own main(), this makes the program end
// right after its first frame: the first paint event of any widget, and the
// flush that follows it in the same pass, have been done. Just before it
// ends, the program writes the CLOCK_MONOTONIC time of that moment, in
// nanoseconds, to its standard output. The program itself is not changed: the
// probe hooks in through the routine Qt calls when the application object is
// constructed.
#include <unistd.h>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <cstdio>
#include <ctime>

namespace {

class FirstFrameProbe : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Queued: it runs once the paint pass and its flush are over.
            QMetaObject::invokeMethod(this, &FirstFrameProbe::announce, Qt::QueuedConnection);
        }
        return false;
    }

private:
    [[noreturn]] void announce() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        // No teardown: what is measured ends with the first frame.
        _exit(0);
    }

    bool painted_ = false;
};

void installFirstFrameProbe() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstFrameProbe(application));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstFrameProbe)
