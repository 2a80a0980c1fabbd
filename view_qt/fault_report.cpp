#include "view_qt/fault_report.h"

#include <QMessageBox>

#include "view_qt/text.h"

namespace view {

void showFaultReport(QWidget* parent, const toolkit::FaultReport& report) {
    QMessageBox box(QMessageBox::Critical, toQString(report.title), toQString(report.text),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace view
