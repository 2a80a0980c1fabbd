// What the user reads on every page, checked geometrically. CTest runs these
// tests at several scale factors and font resolutions.

#include <QAbstractItemView>
#include <QMessageBox>
#include <QTableView>

#include "tests/view_qt/window_fixture.h"

namespace {

class LayoutTest : public WindowTest {
protected:
    // The edit boxes the program writes into: the result fields, and the
    // quartz input when a choice in the table wrote it last.
    std::vector<const toolkit::TEdit*> writtenFields(bool quartzWritten) {
        std::vector<const toolkit::TEdit*> fields;
        for (const toolkit::TControl* control : form().controls()) {
            if (control->kind() != toolkit::ControlKind::Edit) continue;
            const auto* edit = static_cast<const toolkit::TEdit*>(control);
            if (edit->ReadOnly || (quartzWritten && edit == &form().EditQuartz))
                fields.push_back(edit);
        }
        return fields;
    }

    // The line edit's first character is in view: the position at its left
    // edge is the text's start. The scroll offset follows the last painting.
    static bool startsInView(QLineEdit& line) {
        line.grab();
        return line.cursorPositionAt(QPoint(0, line.height() / 2)) == 0;
    }
    static bool overflows(QLineEdit& line) {
        return line.fontMetrics().horizontalAdvance(line.text()) > line.width();
    }

    void expectFieldsStartInView(const char* what, bool quartzWritten) {
        bool anyOverflows = false;
        for (const toolkit::TEdit* field : writtenFields(quartzWritten)) {
            QLineEdit* line = edit(field->Name().c_str());
            if (!line->isVisible()) continue;
            anyOverflows = anyOverflows || overflows(*line);
            EXPECT_TRUE(startsInView(*line))
                << what << ": " << field->Name() << " \"" << line->text().toStdString() << '"';
        }
        EXPECT_TRUE(anyOverflows) << what << ": no text is long enough to test anything";
    }

    void pick(int index) {
        auto* combo = widget<QComboBox>("ComboCommon");
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        const QModelIndex entry = list->model()->index(index, 0);
        list->scrollTo(entry);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    }
    // A fault report the test expects, closed with OK.
    void expectFault() {
        guard_.expect([](QWidget& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr);
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
    }
};

// The longest texts each field gets: grouped numbers of 18 digits, exponent
// forms, "INF%", negative values, after an empty text, after a fault.
TEST_F(LayoutTest, EveryTextTheProgramWritesShowsFromItsFirstCharacter) {
    struct Step {
        const char* what;
        const char* page;
        std::function<void()> act;
        bool quartzWritten = false;
    };
    const std::vector<Step> steps = {
        {"desired rate emptied, then 300 at 100 MHz", "Calculate parameters",
         [&] {
             pick(58);
             ASSERT_EQ(modelText("EditQuartz"), "100");
             typeOver(edit("EditDesiredBaud"), "");
             QTest::keyClick(edit("EditDesiredBaud"), Qt::Key_Backspace);
             QTest::keyClicks(edit("EditDesiredBaud"), "300");
         }},
        {"110 at 100 MHz", "Calculate parameters",
         [&] { typeOver(edit("EditDesiredBaud"), "110"); }},
        {"INF% and a fault", "Calculate parameters",
         [&] {
             expectFault();
             pasteOver(edit("EditQuartz"), "1e9999");
         }},
        {"exponent forms", "Calculate parameters",
         [&] {
             pasteOver(edit("EditQuartz"), "1e15");
             typeOver(edit("EditDesiredBaud"), "1");
         }},
        {"widest negative grouped numbers", "Calculate parameters",
         [&] { pasteOver(edit("EditQuartz"), "-11999999999999.9"); }},
        {"mode 0 at the widest grouped rate", "Calculate Baud rate",
         [&] {
             // An empty desired rate keeps the parameters page from faulting.
             choosePage("Calculate parameters");
             typeOver(edit("EditDesiredBaud"), "");
             QTest::keyClick(edit("EditDesiredBaud"), Qt::Key_Backspace);
             choosePage("Calculate Baud rate");
             QTest::mouseClick(widget("RadioButtonBaudMode0"), Qt::LeftButton);
         }},
        {"mode 1 / 3 in exponent form", "Calculate Baud rate",
         [&] {
             QTest::mouseClick(widget("RadioButtonBaudMode1"), Qt::LeftButton);
             pasteOver(edit("EditQuartz"), "-1e300");
         }},
        {"the lowest desired rate", "Calculate Quartz frequency",
         [&] { typeOver(edit("EditQuartzDesiredBaud"), "-2147483648"); }},
        {"a chosen frequency of 17 digits", "Calculate Baud rate",
         [&] {
             choosePage("Calculate Quartz frequency");
             typeOver(edit("EditQuartzDesiredBaud"), "1.255859375123e12");
             auto* grid = widget<QTableView>("StringGridQuartzMode1");
             const QModelIndex last = grid->model()->index(511, 2);
             grid->scrollTo(last);
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                               grid->visualRect(last).center());
             ASSERT_GE(modelText("EditQuartz").size(), 17u) << modelText("EditQuartz");
         },
         true},
    };
    for (const Step& step : steps) {
        choosePage(step.page);
        step.act();
        choosePage(step.page);
        expectFieldsStartInView(step.what, step.quartzWritten);
    }
}

}  // namespace
