#include "view_qt/fault_report.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>

#include "view_qt/text.h"

namespace view {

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
    box.exec();
}

}  // namespace view
