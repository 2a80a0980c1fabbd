// Nesting of handlers, the points at which a fault stops, and the report.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness.h"
#include "numbers/faults.h"

namespace {

using tktest::Harness;
using tktest::Window;
using Log = std::vector<std::string>;

// A write stores the new value first and then calls the handler inside the same call. The log
// therefore nests like a call stack: "edit:begin" to "edit:end" lies wholly between "top:begin"
// and "top:end", with "check" innermost.
TEST(Nesting, AWriteRunsTheWrittenControlsHandlersBeforeItReturns) {
    Harness h;
    Window w(h.app);
    w.open();
    w.top.OnChange = [&](toolkit::TObject*) {
        h.log.push_back("top:begin");
        w.edit.SetText(w.top.Text());
        h.log.push_back("top:end");
    };
    w.edit.OnChange = [&](toolkit::TObject*) {
        h.log.push_back("edit:begin");
        w.check.SetChecked(true);
        h.log.push_back("edit:end");
    };
    // Writes back what the chain started with: unchanged, so the chain ends.
    w.check.OnClick = [&](toolkit::TObject*) {
        h.log.push_back("check");
        w.top.SetText(w.edit.Text());
        w.edit.SetText(w.top.Text());
    };

    EXPECT_TRUE(w.top.userReplace("x"));
    EXPECT_EQ(h.log, (Log{"top:begin", "edit:begin", "check", "edit:end", "top:end"}));

    // Replacing "x" by "x" still returns true, since the control took the action, but no handler
    // runs because the text is unchanged. The same rule lets the write-backs in the OnClick above
    // end the chain instead of looping.
    h.log.clear();
    EXPECT_TRUE(w.top.userReplace("x"));
    EXPECT_EQ(h.log, Log{});
}

// The fault thrown in radio1's handler unwinds through the handlers of boxCheck and check, so
// neither ":end" entry is logged. Writes to a check box or radio button don't stop it; the outer
// userClick does, and makes the single report.
TEST(FaultInUserAction, EndsTheRestOfTheChainAndIsReportedOnce) {
    Harness h;
    Window w(h.app);
    w.open();
    w.check.OnClick = [&](toolkit::TObject*) {
        h.log.push_back("check:begin");
        w.boxCheck.SetChecked(true);
        h.log.push_back("check:end");
    };
    w.boxCheck.OnClick = [&](toolkit::TObject*) {
        h.log.push_back("boxCheck:begin");
        w.radio1.SetChecked(true);
        h.log.push_back("boxCheck:end");
    };
    w.radio1.OnClick = h.fail("radio1");

    // The click counts as done although a handler failed: the result tells whether the control
    // took the action, not whether its handlers succeeded.
    EXPECT_TRUE(w.check.userClick());
    EXPECT_EQ(h.log, (Log{"check:begin", "boxCheck:begin", "radio1"}));
    // An ASSERT, because the next line indexes the first report and must not run on an empty
    // vector.
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_EQ(h.reports[0].text, "radio1 failed.");
    // What was written before the fault keeps its new value.
    EXPECT_TRUE(w.check.Checked());
    EXPECT_TRUE(w.boxCheck.Checked());
    EXPECT_TRUE(w.radio1.Checked());

    // The window goes on.
    h.log.clear();
    w.edit.OnChange = h.record("edit");
    EXPECT_TRUE(w.edit.userReplace("next"));
    EXPECT_EQ(h.log, Log{"edit"});
    EXPECT_EQ(h.reports.size(), 1u);
}

TEST(FaultInUserAction, NoUserActionLetsAFaultEscape) {
    struct Case {
        const char* name;
        std::function<void(Harness&, Window&)> wire;
        std::function<bool(Window&)> act;
        // Expected number of reports and also of log entries: each failing handler logs once
        // before it throws. Typing "xy" gives 2 of both, since the fault of the first key doesn't
        // keep the second from being typed.
        std::size_t reports;
    };
    // OnSelectCell has its own signature, so the harness's fail() doesn't fit it. This lambda does
    // the same by hand: it logs, then throws.
    auto failingSelect = [](Harness& h, Window& w) {
        // Sized so that the cell the cases press or drag to, (1, 2), lies inside the grid.
        w.grid.ColCount = 3;
        w.grid.SetRowCount(5);
        w.grid.OnSelectCell = [&h](toolkit::TObject*, int, int, bool&) {
            h.log.push_back("select");
            throw std::runtime_error("select failed");
        };
    };
    const Case cases[] = {
        {"edit paste", [](Harness& h, Window& w) { w.top.OnChange = h.fail("change"); },
         [](Window& w) { return w.top.userReplace("x"); }, 1},
        // Every keystroke is an action of its own.
        {"edit typing", [](Harness& h, Window& w) { w.top.OnChange = h.fail("change"); },
         [](Window& w) { return w.top.userType("xy"); }, 2},
        {"edit delete",
         [](Harness& h, Window& w) {
             // Written before the handler is attached, so that this setup adds nothing to the log,
             // and the backspace finds a character to delete.
             w.top.SetText("ab");
             w.top.OnChange = h.fail("change");
         },
         [](Window& w) { return w.top.userBackspace(); }, 1},
        {"combo pick",
         [](Harness& h, Window& w) {
             // The pick of index 0 needs an item to exist.
             w.combo.Items = {"1"};
             w.combo.OnChange = h.fail("change");
         },
         [](Window& w) { return w.combo.userPick(0); }, 1},
        {"combo typing", [](Harness& h, Window& w) { w.combo.OnChange = h.fail("change"); },
         [](Window& w) { return w.combo.userType("1"); }, 1},
        {"combo paste", [](Harness& h, Window& w) { w.combo.OnChange = h.fail("change"); },
         [](Window& w) { return w.combo.userReplace("12"); }, 1},
        {"check box click", [](Harness& h, Window& w) { w.check.OnClick = h.fail("click"); },
         [](Window& w) { return w.check.userClick(); }, 1},
        {"radio button click", [](Harness& h, Window& w) { w.radio1.OnClick = h.fail("click"); },
         [](Window& w) { return w.radio1.userClick(); }, 1},
        {"page choice", [](Harness& h, Window& w) { w.page2.OnShow = h.fail("show"); },
         [](Window& w) { return w.pages.userSelectPage(w.page2); }, 1},
        {"grid press", failingSelect, [](Window& w) { return w.grid.userMouseDown(1, 2); }, 1},
        {"grid drag", failingSelect, [](Window& w) { return w.grid.userDrag(1, 2); }, 1},
        {"grid key", failingSelect,
         [](Window& w) { return w.grid.userKey(toolkit::GridKey::Down); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Harness before Window: locals are destroyed in reverse order, so the handlers that refer
        // to h go before h does. Fresh objects for each case keep the counts separate.
        Harness h;
        Window w(h.app);
        w.open();
        c.wire(h, w);
        // Declared outside the macro so that the result can be checked afterwards. If the action
        // throws, it stays false and the next check fails as well.
        bool done = false;
        EXPECT_NO_THROW(done = c.act(w));
        EXPECT_TRUE(done);
        EXPECT_EQ(h.reports.size(), c.reports);
        EXPECT_EQ(h.log.size(), c.reports);
    }
}

// A writer (a check box's OnClick started by the user) writes a target whose
// handler fails. Only a write into an edit box that has been on the screen
// stops the fault; otherwise it also ends the writer.
TEST(FaultAtAWrite, WriterGoesOnOnlyAfterAWriteIntoAnEditBoxThatHasBeenOnScreen) {
    // wire prepares the target on an open window, write is the single write the writer makes, and
    // expected is the log, which tells whether the writer reached its end.
    struct Case {
        const char* name;
        std::function<void(Harness&, Window&)> wire;
        std::function<void(Window&)> write;
        Log expected;
    };
    // The two outcomes differ only in "writer:end". The failing handler logs "target" in both.
    const Log goesOn{"writer:begin", "target", "writer:end"};
    const Log stops{"writer:begin", "target"};
    const Case cases[] = {
        {"edit box above the pages",
         [](Harness& h, Window& w) { w.top.OnChange = h.fail("target"); },
         [](Window& w) { w.top.SetText("x"); }, goesOn},
        {"edit box on the page showing",
         [](Harness& h, Window& w) { w.edit.OnChange = h.fail("target"); },
         [](Window& w) { w.edit.SetText("x"); }, goesOn},
        {"read-only, disabled edit box on the page showing",
         [](Harness& h, Window& w) {
             // Neither property holds back a write by the program, and neither changes where the
             // fault stops.
             w.edit.ReadOnly = true;
             w.edit.SetEnabled(false);
             w.edit.OnChange = h.fail("target");
         },
         [](Window& w) { w.edit.SetText("x"); }, goesOn},
        {"edit box on a page shown before, now hidden",
         [](Harness& h, Window& w) {
             // open() has already shown page 1, so this edit box has been on the screen. Hiding
             // its page afterwards doesn't take that away.
             w.pages.SetActivePage(&w.page2);
             w.edit.OnChange = h.fail("target");
         },
         [](Window& w) { w.edit.SetText("x"); }, goesOn},
        {"fault further down the chain of an edit box on the screen",
         [](Harness& h, Window& w) {
             // The edit box's own handler doesn't throw. The fault starts one write deeper, in
             // boxCheck, passes that write and stops at the write into the edit box.
             w.edit.OnChange = [&w](toolkit::TObject*) { w.boxCheck.SetChecked(true); };
             w.boxCheck.OnClick = h.fail("target");
         },
         [](Window& w) { w.edit.SetText("x"); }, goesOn},
        {"edit box on a page never shown",
         [](Harness& h, Window& w) { w.edit3.OnChange = h.fail("target"); },
         [](Window& w) { w.edit3.SetText("x"); }, stops},
        {"check box", [](Harness& h, Window& w) { w.boxCheck.OnClick = h.fail("target"); },
         [](Window& w) { w.boxCheck.SetChecked(true); }, stops},
        {"radio button", [](Harness& h, Window& w) { w.radio1.OnClick = h.fail("target"); },
         [](Window& w) { w.radio1.SetChecked(true); }, stops},
        // The nearest stopping point wins: the write into `top` stops the
        // fault from the box never shown, and the writer goes on.
        {"edit box never shown, written from an edit box on the screen",
         [](Harness& h, Window& w) {
             // "top:end" is missing from the expected log: the fault ends top's handler, and only
             // the writer outside it goes on.
             w.top.OnChange = [&h, &w](toolkit::TObject*) {
                 w.edit3.SetText("y");
                 h.log.push_back("top:end");
             };
             w.edit3.OnChange = h.fail("target");
         },
         [](Window& w) { w.top.SetText("x"); }, goesOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Window w(h.app);
        w.open();
        // Wired after open(), so that the first showing of page 1 is already past when a case
        // changes the page.
        c.wire(h, w);
        w.check.OnClick = [&](toolkit::TObject*) {
            h.log.push_back("writer:begin");
            c.write(w);
            h.log.push_back("writer:end");
        };
        // Both outcomes look alike from here: the click returns true and there is one report, made
        // either at the write or at the click. Only the log tells them apart.
        EXPECT_TRUE(w.check.userClick());
        EXPECT_EQ(h.log, c.expected);
        EXPECT_EQ(h.reports.size(), 1u);
    }
}

TEST(FaultInOnCreate, EndsOnCreateOnlyAndTheWindowIsCreated) {
    Harness h;
    Window w(h.app);
    // Starts as true so that the check below also fails if OnCreate never runs.
    bool loadingDuringOnCreate = true;
    w.top.OnChange = h.fail("top");
    w.OnCreate = [&](toolkit::TObject*) {
        loadingDuringOnCreate = w.Loading();
        h.log.push_back("create:begin");
        // Not yet on the screen, so this write is no stopping point.
        w.top.SetText("x");
        h.log.push_back("create:end");
    };
    // open() isn't called in this test, so it is CreateForm that ends the loading, and it does so
    // before it calls OnCreate. The fault stops here rather than reaching the caller.
    EXPECT_NO_THROW(h.app.CreateForm(w));
    EXPECT_FALSE(loadingDuringOnCreate);
    EXPECT_FALSE(w.Loading());
    // No "create:end": the write let the fault through, which ended the rest of OnCreate. The text
    // written before the fault is kept.
    EXPECT_EQ(h.log, (Log{"create:begin", "top"}));
    EXPECT_EQ(w.top.Text(), "x");
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_EQ(h.reports[0].text, "top failed.");

    // The form remains usable after the failed OnCreate: it can be given a page and shown, and its
    // controls can be reached.
    w.pages.SetActivePage(&w.page1);
    w.Show();
    EXPECT_TRUE(w.edit.userCanReach());
}

// The rule compares only the last byte with '.', 0x2E. "Wert 0" ends in 0x30, which is above, and
// gets a period; "Halt!" ends in 0x21, which is below, and stays as it is; a final period is equal
// and isn't doubled.
TEST(FaultReport, TextGetsAPeriodWhenTheLastCharacterSortsAboveThePeriod) {
    struct Case {
        const char* message;
        const char* text;
    };
    // Some literals are split after an escape because \x takes every hex digit that follows: in
    // "\xBCberlauf" the letters b and e would become part of the number. The last byte of the
    // UTF-8 case is 0xA4, above 0x2E only when read as unsigned.
    const Case cases[] = {
        {"Gleitkomma\xC3\xBC"
         "berlauf",
         "Gleitkomma\xC3\xBC"
         "berlauf."},
        {"Ende.", "Ende."},
        {"Wert 0", "Wert 0."},
        {"a/b/", "a/b/."},  // '/' is the character after '.'
        {"a-b-", "a-b-"},   // '-' is the character before '.'
        {"Halt!", "Halt!"},
        {"Rest ", "Rest "},
        {"Gr\xC3\xB6\xC3\x9F"
         "e \xC3\xA4",
         "Gr\xC3\xB6\xC3\x9F"
         "e \xC3\xA4."},  // a UTF-8 last character: its bytes sort above '.'
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Harness h;
        // guard runs the function and turns its exception into a report, so no window or control
        // is needed here.
        h.app.guard([&] { throw std::runtime_error(c.message); });
        ASSERT_EQ(h.reports.size(), 1u);
        EXPECT_EQ(h.reports[0].text, c.text);
        EXPECT_EQ(h.reports[0].title, "Test");
    }
}

TEST(FaultReport, ArithmeticFaultsShowTheirMessageAndTheCurrentTitle) {
    struct Case {
        numbers::FaultKind kind;
        const char* text;
    };
    const Case cases[] = {
        {numbers::FaultKind::Overflow,
         "Gleitkomma\xC3\xBC"
         "berlauf."},
        {numbers::FaultKind::InvalidOperation,
         "Ung\xC3\xBC"
         "ltige Gleitkommaoperation."},
    };
    Harness h;
    for (const Case& c : cases) {
        h.app.Title = std::string("Title ") + c.text;
        h.app.guard([&] { throw numbers::FloatingPointFault(c.kind); });
        ASSERT_FALSE(h.reports.empty());
        EXPECT_EQ(h.reports.back().text, c.text);
        EXPECT_EQ(h.reports.back().title, std::string("Title ") + c.text);
    }
    EXPECT_EQ(h.reports.size(), 2u);
}

}  // namespace
