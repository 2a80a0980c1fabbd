// Edit boxes, the combo box, check boxes and radio buttons driven by real key
// and mouse events, and the fault report.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QMessageBox>
#include <QRadioButton>

#include "tests/view_qt/drawn_texts.h"
#include "tests/view_qt/window_fixture.h"

namespace {

TEST_F(WindowTest, TypingTheQuartzFrequencyRecalculatesBothPagesOncePerKeystroke) {
    choosePage("Calculate Baud rate");
    resetCalls();
    typeOver(edit("EditQuartz"), "12");
    EXPECT_EQ(modelText("EditQuartz"), "12");
    EXPECT_EQ(shown("EditBaudBaudrate"), "31,250");
    EXPECT_EQ(shown("EditParmMode0ReachedBaud"), "1,000,000");
    EXPECT_EQ(calls(Recalculation::CalcParameters), 2);
    EXPECT_EQ(calls(Recalculation::CalcBaudrate), 2);

    QTest::keyClick(edit("EditQuartz"), Qt::Key_Backspace);
    EXPECT_EQ(modelText("EditQuartz"), "1");
    EXPECT_EQ(calls(Recalculation::CalcParameters), 3);
    EXPECT_EQ(shown("EditBaudBaudrate"), "2,604");
}

TEST_F(WindowTest, PasteCutAndUndoEachReachTheModelAsOneChange) {
    choosePage("Calculate parameters");
    QLineEdit* desired = edit("EditDesiredBaud");
    resetCalls();
    pasteOver(desired, "19200");
    EXPECT_EQ(modelText("EditDesiredBaud"), "19200");
    EXPECT_EQ(shown("EditParmMode1TLTH"), "254");
    EXPECT_EQ(calls(Recalculation::CalcParameters), 1);

    QTest::keyClick(desired, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(modelText("EditDesiredBaud"), "9600");
    EXPECT_EQ(shown("EditParmMode1TLTH"), "253");

    QTest::keyClick(desired, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(desired, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(modelText("EditDesiredBaud"), "");
    EXPECT_EQ(shown("EditParmMode1TLTH"), "");
    EXPECT_EQ(calls(Recalculation::CalcParameters), 3);
}

TEST_F(WindowTest, ATextTheModelRewritesShowsAtOnceWithTheCaretAtTheEnd) {
    choosePage("Calculate Baud rate");
    // Typed one key at a time: each keystroke is read at once, so the "-"
    // becomes "0" before the "5" arrives.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"300", "255"}, {"007", "7"}, {"12abc", "12"}, {"-5", "5"}};
    for (const auto& [typed, result] : cases) {
        typeOver(edit("EditBaudTLTH"), typed);
        EXPECT_EQ(shown("EditBaudTLTH"), result) << typed;
        EXPECT_EQ(modelText("EditBaudTLTH"), result) << typed;
        EXPECT_EQ(edit("EditBaudTLTH")->cursorPosition(), static_cast<int>(strlen(result)))
            << typed;
    }
    // 255 at 11.0592 MHz without SMOD, from the last clean value on.
    typeOver(edit("EditBaudTLTH"), "253");
    EXPECT_EQ(shown("EditBaudBaudrate"), "9,600");
}

// Where the user types, the caret stays where the user put it, while the
// fields the program writes show their texts from the start.
TEST_F(WindowTest, TypingInTheMiddleKeepsTheCaretThere) {
    choosePage("Calculate parameters");
    QLineEdit* desired = edit("EditDesiredBaud");
    typeOver(desired, "96000000000000000000");
    QTest::keyClick(desired, Qt::Key_Home);
    QTest::keyClick(desired, Qt::Key_Right);
    QTest::keyClicks(desired, "1");
    EXPECT_EQ(modelText("EditDesiredBaud"), "916000000000000000000");
    EXPECT_EQ(desired->cursorPosition(), 2);
    EXPECT_EQ(edit("EditParmMode0Deviation")->cursorPosition(), 0);
}

TEST_F(WindowTest, TextsLeaveTheViewAsUtf8Unchanged) {
    choosePage("Calculate parameters");
    QLineEdit* desired = edit("EditDesiredBaud");
    pasteOver(desired, "9600 \xC2\xB5s ");
    // A key whose text is no ASCII character, as a keyboard layout sends it.
    QTest::sendKeyEvent(QTest::Click, desired, Qt::Key_unknown, QString::fromUtf8("\xE2\x82\xAC"),
                        Qt::NoModifier);
    EXPECT_EQ(modelText("EditDesiredBaud"), "9600 \xC2\xB5s \xE2\x82\xAC");
    EXPECT_EQ(shown("EditParmMode1TLTH"), "253");
}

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

TEST_F(WindowTest, ComboTypingAndPicksEachReachTheModelOnce) {
    choosePage("Calculate Baud rate");
    auto* combo = widget<QComboBox>("ComboCommon");
    ASSERT_EQ(combo->count(), 60);
    EXPECT_EQ(combo->itemText(53), "24");
    EXPECT_EQ(combo->maxVisibleItems(), 8);
    EXPECT_TRUE(combo->isEditable());

    resetCalls();
    typeOver(combo, "12");
    EXPECT_EQ(modelText("EditQuartz"), "12");
    EXPECT_EQ(calls(Recalculation::CalcParameters), 2);
    // Enter and leaving the box are no picks.
    QTest::keyClick(combo, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(calls(Recalculation::CalcParameters), 2);

    // A pick with the mouse runs even though the combo box text stays "12".
    typeOver(edit("EditQuartz"), "5");
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    const QModelIndex twelve = list->model()->index(40, 0);
    list->scrollTo(twelve);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(twelve).center());
    EXPECT_EQ(combo->currentText(), "12");
    EXPECT_EQ(modelText("EditQuartz"), "12");
    EXPECT_EQ(shown("EditBaudBaudrate"), "31,250");

    // The arrow keys pick the next entry.
    resetCalls();
    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), "12.288");
    EXPECT_EQ(modelText("EditQuartz"), "12.288");
    EXPECT_EQ(calls(Recalculation::CalcParameters), 1);

    // The note entry reads as 0 and changes nothing but the combo box.
    combo->showPopup();
    const QModelIndex note = list->model()->index(59, 0);
    list->scrollTo(note);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(note).center());
    EXPECT_EQ(modelText("ComboCommon"), "(Tarnwick 04/2002)");
    EXPECT_EQ(modelText("EditQuartz"), "12.288");
}

TEST_F(WindowTest, SmodClickChecksBothBoxes) {
    choosePage("Calculate parameters");
    auto* mode1 = widget<QCheckBox>("CheckBoxParmMode1SMOD");
    auto* mode2 = widget<QCheckBox>("CheckBoxParmMode2SMOD");
    QTest::mouseClick(mode2, Qt::LeftButton);
    EXPECT_TRUE(mode1->isChecked());
    EXPECT_TRUE(mode2->isChecked());
    EXPECT_TRUE(form().CheckBoxParmMode1SMOD.Checked());
    EXPECT_EQ(shown("EditParmMode1TLTH"), "250");
    EXPECT_EQ(shown("EditParmMode2ReachedBaud"), "345,600");

    mode1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mode1, Qt::Key_Space);
    EXPECT_FALSE(mode1->isChecked());
    EXPECT_FALSE(mode2->isChecked());
    EXPECT_EQ(shown("EditParmMode1TLTH"), "253");
}

TEST_F(WindowTest, RadioButtonsAreExclusiveAndEnableTheReloadControls) {
    choosePage("Calculate Baud rate");
    auto* mode0 = widget<QRadioButton>("RadioButtonBaudMode0");
    auto* mode1 = widget<QRadioButton>("RadioButtonBaudMode1");
    auto* mode2 = widget<QRadioButton>("RadioButtonBaudMode2");
    QTest::mouseClick(mode0, Qt::LeftButton);
    EXPECT_TRUE(mode0->isChecked());
    EXPECT_FALSE(mode1->isChecked());
    EXPECT_FALSE(edit("EditBaudTLTH")->isEnabled());
    EXPECT_FALSE(widget("CheckBoxBaudSMOD")->isEnabled());
    EXPECT_EQ(shown("EditBaudBaudrate"), "921,600");
    // Only the checked button is a tab stop.
    EXPECT_TRUE(mode0->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(mode1->focusPolicy() & Qt::TabFocus);

    // Clicking the checked one changes nothing.
    resetCalls();
    QTest::mouseClick(mode0, Qt::LeftButton);
    EXPECT_TRUE(mode0->isChecked());
    EXPECT_EQ(calls(Recalculation::CalcBaudrate), 0);

    // The arrow keys move on through the group and check the button reached.
    mode0->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mode0, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), mode2);
    EXPECT_TRUE(mode2->isChecked());
    EXPECT_FALSE(mode1->isChecked());
    EXPECT_FALSE(edit("EditBaudTLTH")->isEnabled());
    EXPECT_TRUE(widget("CheckBoxBaudSMOD")->isEnabled());
    EXPECT_EQ(shown("EditBaudBaudrate"), "172,800");
}

TEST_F(WindowTest, FaultReportIsModalAndTheWindowGoesOnAfterOk) {
    choosePage("Calculate Baud rate");
    guard_.expect([](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Tavolin");
        EXPECT_EQ(box->text(), QString::fromUtf8("Gleitkomma\xC3\xBC"
                                                 "berlauf."));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    pasteOver(edit("EditQuartz"), "1e5000");
    EXPECT_EQ(modelText("EditQuartz"), "1e5000");
    // The fault ended the recalculations: the results stand as before.
    EXPECT_EQ(shown("EditBaudBaudrate"), "28,800");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    typeOver(edit("EditQuartz"), "12");
    EXPECT_EQ(shown("EditBaudBaudrate"), "31,250");
}

}  // namespace
