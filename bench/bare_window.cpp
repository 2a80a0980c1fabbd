// The yardstick for start-up: a bare Qt 6 window of the main window's size
// holding one label, started the way the program starts its own.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Tavolin");
    window.resize(226, 402);
    QLabel label("Quartz frequency:", &window);
    label.move(8, 8);
    window.show();
    return application.exec();
}
