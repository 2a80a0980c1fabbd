#include <QApplication>

#include "form/program.h"
#include "view_qt/application_icon.h"
#include "view_qt/fault_report.h"
#include "view_qt/own_style.h"
#include "view_qt/start_state.h"
#include "view_qt/window.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    view_qt::useOwnStyle();
    QGuiApplication::setDesktopFileName("org.tavolin.Tavolin");
    view_qt::ApplicationIcon icon(":/org.tavolin.Tavolin.svg");

    // Faults of start-up come before the window exists; they have no parent.
    view_qt::Window* window = nullptr;
    form::Program program([&window, &icon](const toolkit::FaultReport& report) {
        icon.set();
        view_qt::showFaultReport(window, report);
    });
    QGuiApplication::setApplicationDisplayName(QString::fromStdString(program.application().Title));

    view_qt::Window shown(program.form());
    window = &shown;
    shown.showAsRequested(view_qt::requestedStartState());
    icon.setAfterFirstFrame(shown);
    QApplication::exec();
    // Closing the window ends the program, always with success.
    return 0;
}
