#include "view_qt/fault_report.h"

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
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace view
