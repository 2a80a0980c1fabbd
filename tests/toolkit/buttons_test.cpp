// Check boxes and radio buttons: state writes, user clicks, exclusivity.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

namespace {

using tktest::Harness;
using Log = std::vector<std::string>;

TEST(CheckBox, WriteRunsOnClickOnlyOnAChangeAndAfterIt) {
    struct Case {
        bool before;
        bool write;
        // True exactly when before and write differ.
        bool runs;
    };
    const Case cases[] = {
        {false, false, false},
        {false, true, true},
        {true, false, true},
        {true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.write);
        Harness h;
        toolkit::TForm form(h.app, "form");
        toolkit::TCheckBox box(form, "box");
        // Set before the handler is attached, so preparing the box leaves no log entry.
        box.SetChecked(c.before);
        // Logs the state the handler finds, not the value written. A handler that ran before the
        // change would log the opposite word and fail the test.
        box.OnClick = [&](toolkit::TObject*) { h.log.push_back(box.Checked() ? "on" : "off"); };
        box.SetChecked(c.write);
        EXPECT_EQ(box.Checked(), c.write);
        EXPECT_EQ(h.log, c.runs ? Log{c.write ? "on" : "off"} : Log{});
    }
}

TEST(CheckBox, UserClickTogglesAndRunsOnClick) {
    Harness h;
    toolkit::TForm form(h.app, "form");
    toolkit::TCheckBox box(form, "box");
    box.OnClick = [&](toolkit::TObject*) { h.log.push_back(box.Checked() ? "on" : "off"); };
    form.EndLoading();
    form.Show();
    EXPECT_TRUE(box.userClick());
    EXPECT_TRUE(box.userClick());
    EXPECT_TRUE(box.userClick());
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(h.log, (Log{"on", "off", "on"}));
}

// Two group boxes of radio buttons; group A also holds a check box, which
// the radio buttons leave alone.
struct RadioGroups {
    // Has to stay the first member: the form is built from h.app, and members are built in order
    // of declaration and destroyed in reverse.
    Harness h;
    toolkit::TForm form{h.app, "form"};
    toolkit::TGroupBox groupA{form, "groupA"};
    toolkit::TRadioButton a0{groupA, "a0"};
    toolkit::TCheckBox aCheck{groupA, "aCheck"};
    toolkit::TRadioButton a1{groupA, "a1"};
    toolkit::TRadioButton a2{groupA, "a2"};
    toolkit::TGroupBox groupB{form, "groupB"};
    toolkit::TRadioButton b0{groupB, "b0"};
    toolkit::TRadioButton b1{groupB, "b1"};

    std::vector<toolkit::TRadioButton*> radios() { return {&a0, &a1, &a2, &b0, &b1}; }

    // The checked states, group A then group B, e.g. "100 10".
    std::string states() const {
        auto bit = [](const toolkit::TRadioButton& r) { return r.Checked() ? '1' : '0'; };
        return {bit(a0), bit(a1), bit(a2), ' ', bit(b0), bit(b1)};
    }

    // The starting checks are made before any handler is attached, so a test begins with "100 10"
    // and an empty log. The handlers capture this, so the object has to stay where it was built.
    RadioGroups() {
        a0.SetChecked(true);
        aCheck.SetChecked(true);
        b0.SetChecked(true);
        // Each OnClick records its button and the states it finds.
        for (auto* r : radios())
            r->OnClick = [this, r](toolkit::TObject*) {
                h.log.push_back(r->Name() + ":" + states());
            };
        aCheck.OnClick = h.record("aCheck");
        form.EndLoading();
        form.Show();
    }
};

TEST(RadioButton, CheckingUnchecksSiblingsOfTheSameParentThenRunsOnClick) {
    RadioGroups g;
    ASSERT_EQ(g.states(), "100 10");
    g.a2.SetChecked(true);
    // A single entry shows that a0 lost its check without running its own OnClick, and that a2's
    // handler already found it cleared.
    EXPECT_EQ(g.h.log, Log{"a2:001 10"});
    EXPECT_TRUE(g.aCheck.Checked());
    // The tab stop moves along with the check: the newly checked button has it and the unchecked
    // one gives it up.
    EXPECT_TRUE(g.a2.TabStop());
    EXPECT_FALSE(g.a0.TabStop());

    g.h.log.clear();
    g.b1.SetChecked(true);
    // Group A keeps 001, as exclusivity ends at the parent.
    EXPECT_EQ(g.h.log, Log{"b1:001 01"});
}

TEST(RadioButton, WritesAndClicksThatRunNothing) {
    struct Case {
        const char* name;
        void (*act)(RadioGroups&);
        // The states expected afterwards. Unchecking the checked button leaves its group with none
        // checked, "000 10", because no sibling takes over.
        const char* states;
    };
    const Case cases[] = {
        {"check the checked one", [](RadioGroups& g) { g.a0.SetChecked(true); }, "100 10"},
        {"uncheck the checked one", [](RadioGroups& g) { g.a0.SetChecked(false); }, "000 10"},
        {"uncheck an unchecked one", [](RadioGroups& g) { g.a1.SetChecked(false); }, "100 10"},
        {"user clicks the checked one", [](RadioGroups& g) { EXPECT_TRUE(g.a0.userClick()); },
         "100 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set for each case, so one action can't affect the next.
        RadioGroups g;
        c.act(g);
        EXPECT_EQ(g.states(), c.states);
        EXPECT_EQ(g.h.log, Log{});
    }
}

TEST(RadioButton, UserClickOnAnUncheckedOneChecksItLikeAWrite) {
    RadioGroups g;
    EXPECT_TRUE(g.a1.userClick());
    EXPECT_TRUE(g.b1.userClick());
    // The handlers find the same finished states as after a write, and the click in group B leaves
    // a1 checked.
    EXPECT_EQ(g.h.log, (Log{"a1:010 10", "b1:010 01"}));
}

}  // namespace
