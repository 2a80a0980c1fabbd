// The reading of cases.txt: what a line says, and that a line it cannot read
// is reported at its number instead of being skipped.

#include <gtest/gtest.h>

#include "tests/view_contract/case_file.h"

namespace view_contract {
namespace {

TEST(CaseFileTest, StepsKeepTheirWordsStringsAndLines) {
    const CaseFile file = parseCases(
        "# a comment\n"
        "case first\n"
        "  press Ctrl+Shift+Tab\n"
        "paste \"a \\\"b\\\"\\\\\\r\\n\\t µ\"\n"
        "walk Shift+Tab EditQuartz ComboCommon\n"
        "\n"
        "expect disabled LabelQuartz EditQuartz\n"
        "expect caret EditQuartz 12\n"
        "expect selection EditDesiredBaud 0 4\n"
        "expect start EditParmMode0Deviation 0\n"
        "expect dialog \"Tavolin\" \"\"\n"
        "case second\n"
        "expect shown EditQuartz \"\"\n"
        "wheel StringGridQuartzMode1 -3\n"
        "expect cut EditParmMode0Deviation both\n"
        "expect tooltip EditParmMode0Deviation \"\"\n");
    ASSERT_EQ(file.errors, std::vector<std::string>{});
    ASSERT_EQ(file.cases.size(), 2u);
    const std::vector<Step>& steps = file.cases[0].steps;
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0].action, Action::Press);
    EXPECT_EQ(steps[0].key, Key(toolkit::FormKey::CtrlShiftTab));
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].source, "press Ctrl+Shift+Tab");
    EXPECT_EQ(steps[1].text, "a \"b\"\\\r\n\t \xC2\xB5");
    EXPECT_EQ(steps[2].key, Key(toolkit::FormKey::ShiftTab));
    EXPECT_EQ(steps[2].names, (std::vector<std::string>{"EditQuartz", "ComboCommon"}));
    EXPECT_EQ(steps[3].names, (std::vector<std::string>{"LabelQuartz", "EditQuartz"}));
    EXPECT_EQ(steps[4].number, 12);
    EXPECT_EQ(steps[5].action, Action::ExpectSelection);
    EXPECT_EQ(steps[5].number, 0);
    EXPECT_EQ(steps[5].end, 4);
    EXPECT_EQ(steps[6].action, Action::ExpectStart);
    EXPECT_EQ(steps[6].names, std::vector<std::string>{"EditParmMode0Deviation"});
    EXPECT_EQ(steps[7].text, "Tavolin");
    EXPECT_EQ(steps[7].detail, "");
    EXPECT_EQ(file.cases[1].line, 12);
    EXPECT_EQ(file.cases[1].steps[0].action, Action::ExpectShown);
    EXPECT_EQ(file.cases[1].steps[1].action, Action::Wheel);
    EXPECT_EQ(file.cases[1].steps[1].number, -3);
    EXPECT_EQ(file.cases[1].steps[2].action, Action::ExpectCut);
    EXPECT_EQ(file.cases[1].steps[2].mark, CutMark::Both);
    EXPECT_EQ(file.cases[1].steps[3].action, Action::ExpectTooltip);
}

TEST(CaseFileTest, ALineItCannotReadIsAnErrorAtItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"press Tab\n", "line 1: a step before the first case"},
        {"case a-b\n", "line 1: case NAME"},
        {"case one\ncase one\n", "line 2: a second case one"},
        {"case one\ntype \"open\n", "line 2: a string is not closed"},
        {"case one\npress Ctrl+Q\n", "line 2: no key Ctrl+Q"},
        {"case one\ntype unquoted\n", "line 2: no step type"},
        {"case one\nclick \"EditQuartz\"\n", "line 2: no step click"},
        {"case one\n\nwalk Tab\n", "line 3: no step walk"},
        {"case one\nwheel StringGridQuartzMode1 down\n", "line 2: wheel CONTROL NOTCHES"},
        {"case one\nexpect shown EditQuartz\n", "line 2: expect shown CONTROL"},
        {"case one\nexpect caret EditQuartz x\n", "line 2: expect caret NAME NUMBER"},
        {"case one\nexpect selection EditQuartz 4\n", "line 2: expect selection CONTROL"},
        {"case one\nexpect focus A B\n", "line 2: no expectation focus"},
        {"case one\nexpect colour EditQuartz\n", "line 2: no expectation colour"},
        {"case one\nexpect dialog \"Tavolin\"\n", "line 2: no expectation dialog"},
        {"case one\nexpect cut EditQuartz left\n", "line 2: expect cut CONTROL"},
        {"case one\nexpect cut EditQuartz \"end\"\n", "line 2: expect cut CONTROL"},
    };
    for (const Case& c : cases) {
        const CaseFile file = parseCases(c.text);
        ASSERT_EQ(file.errors.size(), 1u) << c.text;
        EXPECT_EQ(file.errors[0].rfind(c.error, 0), 0u) << c.text << file.errors[0];
    }
}

}  // namespace
}  // namespace view_contract
