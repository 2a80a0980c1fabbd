#include "view_qt/fault_report.h"

#include <QMessageBox>

namespace view {

void showFaultReport(QWidget* parent, const toolkit::FaultReport& report) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(report.title),
                    QString::fromStdString(report.text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace view
