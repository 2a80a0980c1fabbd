// The candidate table: every move of its current cell goes through the
// model's selection hook, by mouse, keys and wheel.

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "tests/view_qt/window_fixture.h"

namespace {

class GridTest : public WindowTest {
protected:
    QTableView* grid() { return widget<QTableView>("StringGridQuartzMode1"); }
    // The cell of the model's table, as the view shows it.
    QModelIndex cell(int col, int row) { return grid()->model()->index(row - 1, col); }
    void click(int col, int row) {
        grid()->scrollTo(cell(col, row));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(cell(col, row)).center());
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        grid()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid(), key, modifiers);
    }
    void wheel(int notches) {
        const QPoint at = grid()->viewport()->rect().center();
        QWheelEvent event(at, grid()->viewport()->mapToGlobal(at), {}, {0, 120 * notches},
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid()->viewport(), &event);
    }
    // Where the model's current cell is, and whether the view shows it there:
    // its one selected cell, and Qt's current cell while the grid has the
    // focus (assistive tools read that one as focused).
    std::pair<int, int> current() {
        const auto& model = form().StringGridQuartzMode1;
        const QModelIndex shown = cell(model.Col(), model.Row());
        EXPECT_EQ(grid()->selectionModel()->selectedIndexes(), QModelIndexList{shown});
        EXPECT_EQ(grid()->currentIndex(), grid()->hasFocus() ? shown : QModelIndex());
        return {model.Col(), model.Row()};
    }
    bool inView(int col, int row) {
        return grid()->viewport()->rect().contains(grid()->visualRect(cell(col, row)));
    }
};

TEST_F(GridTest, ClickingAFrequencyCopiesItAndOtherColumnsAreRefused) {
    struct Case {
        int col, row;
        const char* quartz;
        std::pair<int, int> current;
    };
    const std::vector<Case> cases = {
        {2, 4, "7.3728", {2, 4}},                               // 254 / 0
        {0, 2, "7.3728", {2, 4}},                               // reload column: refused
        {1, 6, "7.3728", {2, 4}},                               // SMOD column: refused
        {2, 1, "1.8432", {2, 1}}, {2, 81, "99.5328", {2, 81}},  // the last row, scrolled to
    };
    for (const Case& c : cases) {
        click(c.col, c.row);
        EXPECT_EQ(modelText("EditQuartz"), c.quartz) << c.col << "," << c.row;
        EXPECT_EQ(current(), c.current) << c.col << "," << c.row;
    }
    // The other pages follow the copied frequency.
    EXPECT_EQ(shown("EditBaudBaudrate"), "259,200");
}

TEST_F(GridTest, DraggingOffersEachCellReachedAndSkipsRefusedOnes) {
    QWidget* viewport = grid()->viewport();
    const auto at = [&](int col, int row) { return grid()->visualRect(cell(col, row)).center(); };
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(2, 1));
    EXPECT_EQ(modelText("EditQuartz"), "1.8432");
    QTest::mouseMove(viewport, at(2, 3));
    EXPECT_EQ(current(), std::make_pair(2, 3));
    EXPECT_EQ(modelText("EditQuartz"), "3.6864");
    QTest::mouseMove(viewport, at(0, 4));  // reload column: refused
    EXPECT_EQ(current(), std::make_pair(2, 3));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(0, 4));
    // Without the button held, moving offers nothing.
    QTest::mouseMove(viewport, at(2, 4));
    EXPECT_EQ(current(), std::make_pair(2, 3));
}

// A drag held below the rows in view goes on scrolling, a row at a time, as
// list views do, with the choice on the last row in view; it stops when the
// button goes up.
TEST_F(GridTest, ADragHeldBelowTheTableScrollsOnItsOwnUntilReleased) {
    QWidget* viewport = grid()->viewport();
    const QPoint first = grid()->visualRect(cell(2, 1)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, first);
    const QPoint below(first.x(), viewport->height() + 10);
    QTest::mouseMove(viewport, below);
    const int reached = current().second;
    const int scrolled = grid()->verticalScrollBar()->value();
    QTest::qWait(400);
    EXPECT_GT(grid()->verticalScrollBar()->value(), scrolled);
    EXPECT_GT(current().second, reached);
    // The last row wholly in view.
    EXPECT_TRUE(inView(2, current().second));
    EXPECT_FALSE(inView(2, current().second + 1));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
    const std::pair<int, int> released = current();
    QTest::qWait(200);
    EXPECT_EQ(current(), released);
}

TEST_F(GridTest, KeysAndWheelGoThroughTheSelectionHook) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::pair<int, int> current;
        const char* quartz;
    };
    const std::vector<Case> cases = {
        {"Home from column 0", [&] { key(Qt::Key_Home); }, {0, 1}, "11.0592"},
        {"End", [&] { key(Qt::Key_End); }, {2, 1}, "1.8432"},
        {"Down", [&] { key(Qt::Key_Down); }, {2, 2}, "3.6864"},
        {"Left: refused", [&] { key(Qt::Key_Left); }, {2, 2}, "3.6864"},
        {"Ctrl+End", [&] { key(Qt::Key_End, Qt::ControlModifier); }, {2, 81}, "99.5328"},
        {"wheel up", [&] { wheel(1); }, {2, 80}, "97.6896"},
        {"wheel down", [&] { wheel(-1); }, {2, 81}, "99.5328"},
        {"Ctrl+Home: column 0 refused",
         [&] { key(Qt::Key_Home, Qt::ControlModifier); },
         {2, 81},
         "99.5328"},
        {"PageUp",
         [&] { key(Qt::Key_PageUp); },
         {2, 81 - form().StringGridQuartzMode1.pageHeight()},
         nullptr},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(current(), c.current) << c.what;
        if (c.quartz != nullptr) {
            EXPECT_EQ(modelText("EditQuartz"), c.quartz) << c.what;
        }
        EXPECT_TRUE(inView(c.current.first, c.current.second)) << c.what;
    }
}

// The pixels just inside a cell's edge that stand out plainly from its fill
// (its commonest colour), and how many such places there are.
std::pair<int, int> markedEdge(const QImage& cell) {
    std::map<QRgb, int> colours;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            ++colours[cell.pixel(x, y)];
    const QRgb fill =
        std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    const auto plain = [fill](QRgb p) {
        return std::abs(qRed(p) - qRed(fill)) > 64 || std::abs(qGreen(p) - qGreen(fill)) > 64 ||
               std::abs(qBlue(p) - qBlue(fill)) > 64;
    };
    // One pixel in from the edge, where a mark stands and neither text nor
    // grid line does.
    const int right = cell.width() - 3;
    const int bottom = cell.height() - 3;
    int marked = 0;
    int places = 0;
    for (int y = 1; y <= bottom; ++y) {
        for (int x = 1; x <= right; ++x) {
            if (x != 1 && y != 1 && x != right && y != bottom) continue;
            ++places;
            if (plain(cell.pixel(x, y))) ++marked;
        }
    }
    return {marked, places};
}

// Focused by the mouse, not the keyboard, the grid still marks its current
// cell; unfocused it does not.
TEST_F(GridTest, TheFocusedGridMarksItsCurrentCell) {
    click(2, 3);
    ASSERT_TRUE(grid()->hasFocus());
    const QRect place = grid()->visualRect(cell(2, 3));
    const auto [focusedMarks, places] = markedEdge(grid()->viewport()->grab(place).toImage());
    EXPECT_GE(focusedMarks, places / 3);
    QTest::mouseClick(edit("EditQuartzDesiredBaud"), Qt::LeftButton);
    ASSERT_FALSE(grid()->hasFocus());
    EXPECT_EQ(markedEdge(grid()->viewport()->grab(place).toImage()).first, 0);
}

// A click in the table, then Ctrl+Tab onto the first page: the focus goes
// where the model puts it, the page's first tab stop, and the screen shows it
// there at once, before any other key.
TEST_F(GridTest, AfterAClickCtrlTabShowsTheFocusAtOnceWhereTheModelPutsIt) {
    click(2, 3);
    QTest::keyClick(grid(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(visiblePage(), "TabSheet1");
    const toolkit::TControl* active = form().ActiveControl();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Name(), "RadioButtonBaudMode1");
    QWidget* button = window().widgetFor(*active);
    EXPECT_EQ(QApplication::focusWidget(), button);
    // What the screen shows of the button, once the window has drawn.
    const auto onScreen = [&] {
        QTest::qWait(50);
        return window()
            .screen()
            ->grabWindow(window().winId())
            .toImage()
            .copy(QRect(button->mapTo(&window(), QPoint()), button->size()));
    };
    const QImage focused = onScreen();
    QTest::keyClick(button, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), button);
    EXPECT_GE(plainDifferences(focused, onScreen()), button->height())
        << "no focus mark on " << active->Name();
}

// The window repaints only what a keystroke changed (the cells whose text
// changed, the fields whose text changed, each field's frame copied from its
// last paint): after each keystroke the screen shows to the pixel what the
// window draws afresh, the chosen cell and the scrolled table among it.
TEST_F(GridTest, AfterEachKeystrokeTheScreenShowsWhatTheWindowDrawsAfresh) {
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);  // the caret stays as drawn
    const auto differingPixels = [&] {
        QTest::qWait(20);
        const QImage screen = window().screen()->grabWindow(window().winId()).toImage();
        const QImage afresh = window().grab().toImage().convertToFormat(screen.format());
        int count = 0;
        for (int y = 0; y < std::min(screen.height(), afresh.height()); ++y)
            for (int x = 0; x < std::min(screen.width(), afresh.width()); ++x)
                if (screen.pixel(x, y) != afresh.pixel(x, y)) ++count;
        return count;
    };
    typeOver(edit("EditQuartzDesiredBaud"), "9600");
    click(2, 3);
    key(Qt::Key_PageDown);
    QLineEdit* rate = edit("EditQuartzDesiredBaud");
    rate->setFocus(Qt::MouseFocusReason);
    rate->end(false);
    EXPECT_EQ(differingPixels(), 0);
    for (const Qt::Key typed : {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_1, Qt::Key_Backspace,
                                Qt::Key_Backspace, Qt::Key_1, Qt::Key_0}) {
        QTest::keyClick(rate, typed);
        EXPECT_EQ(differingPixels(), 0)
            << "after " << QTest::toString(typed) << " the text is " << rate->text().toStdString();
    }
    QApplication::setCursorFlashTime(flashTime);
}

// Assistive tools read a name for each row and find the chosen cell through
// the table's selection, as it moves.
TEST_F(GridTest, AssistiveToolsReadTheRowsAndFindTheChosenCell) {
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(grid())->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowDescription(0), "1");
    EXPECT_EQ(table->rowDescription(80), "81");
    const auto chosen = [&] {
        const QList<QAccessibleInterface*> cells = table->selectedCells();
        EXPECT_EQ(table->selectedCellCount(), 1);
        if (cells.size() != 1) return std::make_pair(QString(), -1);
        EXPECT_TRUE(cells[0]->state().selected);
        EXPECT_EQ(cells[0]->tableCellInterface()->columnIndex(), 2);
        return std::make_pair(cells[0]->text(QAccessible::Name),
                              cells[0]->tableCellInterface()->rowIndex());
    };
    click(2, 3);
    EXPECT_EQ(chosen(), std::make_pair(QString("3.6864 MHz"), 2));
    key(Qt::Key_Down);
    EXPECT_EQ(chosen(), std::make_pair(QString("7.3728 MHz"), 3));
}

// An assistive tool's Toggle of a cell is a choice, as a click: a frequency
// goes into the quartz field, another column is refused, and a Toggle of the
// chosen cell leaves it chosen.
TEST_F(GridTest, AnAssistiveToolsToggleOfACellChoosesItAsAClickDoes) {
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(grid())->tableInterface();
    ASSERT_NE(table, nullptr);
    struct Case {
        int col, row;
        const char* quartz;
        std::pair<int, int> current;
    };
    const std::vector<Case> cases = {
        {2, 3, "3.6864", {2, 3}},  // 250 / 0
        {0, 5, "3.6864", {2, 3}},  // reload column: refused
        {2, 3, "3.6864", {2, 3}},  // the chosen cell again
        {2, 60, "60.8256", {2, 60}},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* shown = table->cellAt(c.row - 1, c.col);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->actionInterface(), nullptr);
        shown->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(modelText("EditQuartz"), c.quartz) << c.col << "," << c.row;
        EXPECT_EQ(current(), c.current) << c.col << "," << c.row;
    }
}

TEST_F(GridTest, ForcedMoveScrollsTheNewCurrentCellIntoView) {
    click(2, 60);  // 223 / 1, 60.8256 MHz
    ASSERT_EQ(modelText("EditQuartz"), "60.8256");
    grid()->verticalScrollBar()->setValue(0);
    pasteOver(edit("EditQuartzDesiredBaud"), "19200");
    EXPECT_EQ(grid()->model()->rowCount(), 40);
    EXPECT_EQ(current(), std::make_pair(2, 40));
    EXPECT_TRUE(inView(2, 40));
    EXPECT_EQ(modelText("EditQuartz"), "99.5328");
}

TEST_F(GridTest, ARefusedForcedMoveLeavesNoCellMarked) {
    click(2, 60);
    pasteOver(edit("EditQuartzDesiredBaud"), "600000");
    EXPECT_EQ(grid()->model()->rowCount(), 1);
    EXPECT_FALSE(grid()->currentIndex().isValid());
    EXPECT_FALSE(grid()->selectionModel()->hasSelection());
    // A longer table shows the cell again on its old row.
    pasteOver(edit("EditQuartzDesiredBaud"), "9600");
    EXPECT_EQ(grid()->model()->rowCount(), 81);
    EXPECT_EQ(current(), std::make_pair(2, 60));
}

// Qt's own checks of an item model, on the grid's model through tables that
// grow, shrink, empty and refill, and a forced move.
std::vector<std::string> modelTestFailures;

void collectModelTestFailures(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (QLatin1String(context.category) == QLatin1String("qt.modeltest"))
        modelTestFailures.push_back(text.toStdString());
}

TEST_F(GridTest, ModelKeepsQtsItemModelRulesThroughEveryChangeOfTheTable) {
    modelTestFailures.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectModelTestFailures);
    {
        QAbstractItemModelTester tester(grid()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        click(2, 60);
        for (const char* rate : {"19200", "600000", "1", "", "0.5", "115200", "9600"})
            pasteOver(edit("EditQuartzDesiredBaud"), rate);
        key(Qt::Key_End, Qt::ControlModifier);
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(modelTestFailures, std::vector<std::string>{});
    EXPECT_EQ(grid()->model()->rowCount(), 81);
}

}  // namespace
