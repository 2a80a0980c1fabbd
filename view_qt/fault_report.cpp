#include "view_qt/fault_report.h"

#include <QAbstractButton>
#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

#include "view_qt/text.h"

namespace view_qt {

namespace {

// A modal report has no minimise of its own: the window waits for it, and
// a window manager that minimises the report's whole group (openbox) hides
// the window with it. Minimised all the same, the report comes straight
// back, and its window with it.
class RefuseMinimise : public QObject {
public:
    explicit RefuseMinimise(QWidget& report) : QObject(&report), report_(report) {
        report.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &report_ && event->type() == QEvent::WindowStateChange &&
            report_.isMinimized())
            QTimer::singleShot(0, this, [this] {
                report_.showNormal();
                report_.activateWindow();
            });
        return false;
    }

private:
    QWidget& report_;
};

}  // namespace

void showFaultReport(QWidget* parent, const toolkit::FaultReport& report) {
    QMessageBox box(QMessageBox::Critical, toQString(report.title), toQString(report.text),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // The report runs as the window does, not as the application was asked
    // to (-reverse); a report of the start-up, before the window, as well.
    box.setLayoutDirection(parent != nullptr ? parent->layoutDirection() : Qt::LeftToRight);
    // A desktop theme may give the button an icon; Qt then places the
    // caption by the application's direction instead of the button's, so
    // the button goes without one, as the platform's message boxes do.
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setIcon(QIcon());
    box.setWindowModality(Qt::ApplicationModal);
    new RefuseMinimise(box);
    box.exec();
}

}  // namespace view_qt
