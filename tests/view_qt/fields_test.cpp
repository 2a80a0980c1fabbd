// The combo box's list and the fault report's box, driven by real key and
// mouse events. Typing, pasting, the caret, the check boxes and the radio
// buttons are cases of the view contract (tests/view_contract).

#include <QAbstractItemView>
#include <QMessageBox>

#include "tests/view_qt/drawn_texts.h"
#include "tests/view_qt/window_fixture.h"

namespace {

// A pasted text of any length stays whole in the model and the box; left,
// the box shows its start and marks the cut.
TEST_F(WindowTest, AHugePastedTextStaysWholeAndShowsCut) {
    choosePage("Calculate parameters");
    const std::string huge(20000, '7');
    pasteOver(edit("EditDesiredBaud"), huge.c_str());
    QTest::mouseClick(edit("EditParmMode1TLTH"), Qt::LeftButton);
    EXPECT_TRUE(modelText("EditDesiredBaud") == huge);
    EXPECT_EQ(edit("EditDesiredBaud")->text().size(), static_cast<qsizetype>(huge.size()));
    const std::vector<DrawnText> texts = TextRecorder::of(*edit("EditDesiredBaud"));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const DrawnText& t) { return t.text == QString(QChar(0x2026)); }));
}

// Typing into the box and its arrow keys are cases of the view contract
// (tests/view_contract); here, the list.
TEST_F(WindowTest, ComboListPicksEachReachTheModelOnce) {
    choosePage("Calculate Baud rate");
    auto* combo = widget<QComboBox>("ComboCommon");
    ASSERT_EQ(combo->count(), 60);
    EXPECT_EQ(combo->itemText(53), "24");
    EXPECT_EQ(combo->maxVisibleItems(), 8);
    EXPECT_TRUE(combo->isEditable());

    // A pick with the mouse runs even though the combo box text stays "12".
    typeOver(combo, "12");
    typeOver(edit("EditQuartz"), "5");
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    const QModelIndex twelve = list->model()->index(40, 0);
    list->scrollTo(twelve);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(twelve).center());
    EXPECT_EQ(combo->currentText(), "12");
    EXPECT_EQ(modelText("EditQuartz"), "12");
    EXPECT_EQ(shown("EditBaudBaudrate"), "31,250");

    // After a pick in the list the arrow keys go on from it.
    resetCalls();
    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), "12.288");
    EXPECT_EQ(modelText("EditQuartz"), "12.288");
    EXPECT_EQ(calls(form::Recalculation::CalcParameters), 1);

    // The note entry reads as 0 and changes nothing but the combo box.
    combo->showPopup();
    const QModelIndex note = list->model()->index(59, 0);
    list->scrollTo(note);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(note).center());
    EXPECT_EQ(modelText("ComboCommon"), "(Tarnwick 04/2002)");
    EXPECT_EQ(modelText("EditQuartz"), "12.288");
}

// What the report says, and that the window goes on, is a case of the view
// contract; here, the message box's kind.
TEST_F(WindowTest, FaultReportIsAModalStopBoxWithOneOkButton) {
    choosePage("Calculate Baud rate");
    guard_.expect([](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    pasteOver(edit("EditQuartz"), "1e5000");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
