#include <QApplication>
#include <QIcon>

#include "app/program.h"
#include "view/fault_report.h"
#include "view/start_state.h"
#include "view/window.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName("org.tavolin.Tavolin");
    QApplication::setWindowIcon(QIcon(":/org.tavolin.Tavolin.svg"));

    // Faults of start-up come before the window exists; they have no parent.
    view::Window* window = nullptr;
    Program program(
        [&window](const toolkit::FaultReport& report) { view::showFaultReport(window, report); });
    QGuiApplication::setApplicationDisplayName(QString::fromStdString(program.application().Title));

    view::Window shown(program.form());
    window = &shown;
    shown.showAsRequested(view::requestedStartState());
    QApplication::exec();
    // Closing the window ends the program, always with success.
    return 0;
}
