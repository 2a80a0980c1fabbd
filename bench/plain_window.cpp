// The second yardstick for start-up: the window Tavolin shows at start, made
// the plain way with Qt's own widgets and nothing of Tavolin's. The same size
// and font; the same widgets on the quartz page, which is the page shown: a
// tab widget of three pages, labels, line edits, an editable combo box of 60
// entries, three group boxes and a table of the 81 candidates of 9600 baud.
// No icon. Whatever Tavolin's view costs beyond this is its own.
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>

namespace {

template <typename Widget, typename... Args>
Widget* placed(QWidget* parent, int left, int top, int width, int height, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* label(QWidget* parent, const char* text, int left, int top, int width) {
    return placed<QLabel>(parent, left, top, width, 13, QString::fromLatin1(text));
}

QLineEdit* field(QWidget* parent, const char* text, int left, int top, int width) {
    return placed<QLineEdit>(parent, left, top, width, 21, QString::fromLatin1(text));
}

// The quartz frequencies in MHz that give 9600 baud in modes 1 and 3, as the
// table lists them: every reload value from 255 down, SMOD 1 before 0.
void fillCandidates(QTableWidget& table) {
    const double perReloadStep = 9600.0 * 384 / 1e6;
    int row = 0;
    for (int reload = 255; reload >= 0; --reload) {
        for (int smod = 1; smod >= 0; --smod) {
            const double megahertz = perReloadStep * (256 - reload) / (smod + 1);
            if (megahertz > 100) continue;
            table.setRowCount(row + 1);
            table.setItem(row, 0, new QTableWidgetItem(QString::number(reload)));
            table.setItem(row, 1, new QTableWidgetItem(QString::number(smod)));
            table.setItem(row, 2,
                          new QTableWidgetItem(QString::number(megahertz, 'f', 5) + " MHz"));
            ++row;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QFont font;
    font.setFamilies(QStringList{"DejaVu Sans Condensed", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    QApplication::setFont(font);

    QWidget window;
    window.setWindowTitle("Tavolin");
    window.setFixedSize(226, 402);

    // Above the pages, disabled while the quartz page shows.
    label(&window, "Quartz frequency:", 8, 8, 84)->setEnabled(false);
    field(&window, "11.0592", 96, 5, 57)->setEnabled(false);
    label(&window, "MHz", 160, 8, 22)->setEnabled(false);
    label(&window, "Common values:", 8, 32, 78)->setEnabled(false);
    auto* common = placed<QComboBox>(&window, 96, 29, 81, 21);
    common->setEditable(true);
    for (int i = 1; i <= 60; ++i)
        common->addItem(QString::number(i));
    common->setEnabled(false);

    auto* pages = placed<QTabWidget>(&window, 0, 56, 226, 345);
    pages->addTab(new QWidget, "Calculate Baud rate");
    pages->addTab(new QWidget, "Calculate parameters");
    auto* quartz = new QWidget;
    pages->addTab(quartz, "Calculate Quartz frequency");
    pages->setCurrentWidget(quartz);

    label(quartz, "Desired Baud rate:", 24, 6, 88);
    field(quartz, "9600", 120, 2, 65);

    auto* mode0 = placed<QGroupBox>(quartz, 4, 40, 209, 41, QString("Mode 0"));
    label(mode0, "Quartz frequency:", 8, 16, 84);
    field(mode0, "0.1152", 102, 13, 73)->setReadOnly(true);
    label(mode0, "MHz", 180, 16, 22);

    auto* mode1 = placed<QGroupBox>(quartz, 4, 84, 209, 129, QString("Modes 1 && 3"));
    auto* table = placed<QTableWidget>(mode1, 8, 16, 193, 105, 0, 3);
    table->setHorizontalHeaderLabels({"TH1/TL1", "SMOD", "Quartz frequency"});
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(17);
    table->setColumnWidth(0, 50);
    table->setColumnWidth(1, 37);
    table->setColumnWidth(2, 86);
    fillCandidates(*table);

    auto* mode2 = placed<QGroupBox>(quartz, 4, 216, 209, 76, QString("Mode 2"));
    label(mode2, "Quartz frequency:", 112, 10, 84);
    label(mode2, "SMOD = 0", 24, 30, 50);
    field(mode2, "0.6144", 102, 27, 73)->setReadOnly(true);
    label(mode2, "MHz", 180, 30, 22);
    label(mode2, "SMOD = 1", 24, 52, 50);
    field(mode2, "0.3072", 102, 48, 73)->setReadOnly(true);
    label(mode2, "MHz", 180, 52, 22);

    window.show();
    return application.exec();
}
