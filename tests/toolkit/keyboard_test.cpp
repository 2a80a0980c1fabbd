// The window's keyboard rules: where the focus starts, where Tab and
// Shift+Tab take it, the pages Ctrl+Tab and the tab row's arrows choose, the
// arrows within a group of radio buttons, and where the focus goes when its
// control is taken from the user.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "toolkit/control_cast.h"

namespace {

using tktest::Harness;
using toolkit::FormKey;

// Controls made in another order than their tab order, so that the order
// comes from TabOrder: an edit box and a combo box beside a page control
// that comes first; on page 1 an edit box before a group of three radio
// buttons, on page 2 a check box before a grid, and page 3 with no control.
class Keys : public toolkit::TForm {
public:
    // TabOrder ranks a control among those with the same parent, so the numbers start again at 0
    // within each container: pages, combo, top in the form; edit1, box on page 1; check, grid on
    // page 2. The form is loaded here but not shown, which the tests do themselves when they need
    // it.
    explicit Keys(toolkit::Application& app) : TForm(app, "Keys") {
        top.TabOrder = 2;
        combo.TabOrder = 1;
        pages.TabOrder = 0;
        box.TabOrder = 1;
        radioA.TabOrder = 0;
        radioB.TabOrder = 1;
        radioC.TabOrder = 2;
        edit1.TabOrder = 0;
        grid.TabOrder = 1;
        check.TabOrder = 0;
        // Makes the middle button the checked one, so that tests can tell "the checked button"
        // from "the first" or "the last of the group".
        radioB.SetChecked(true);
        pages.SetActivePage(&page1);
        EndLoading();
    }

    // Members are built in the order of their declaration, and each takes its parent as an
    // argument, so a container must stand before the controls in it. Otherwise the order is free,
    // and here it differs from the TabOrder on purpose.
    toolkit::TEdit top{*this, "top"};
    toolkit::TPageControl pages{*this, "pages"};
    toolkit::TTabSheet page1{pages, "page1"};
    toolkit::TGroupBox box{page1, "box"};
    toolkit::TRadioButton radioA{box, "radioA"};
    toolkit::TRadioButton radioB{box, "radioB"};
    toolkit::TRadioButton radioC{box, "radioC"};
    toolkit::TLabel label{page1, "label"};
    toolkit::TEdit edit1{page1, "edit1"};
    toolkit::TTabSheet page2{pages, "page2"};
    toolkit::TStringGrid grid{page2, "grid"};
    toolkit::TCheckBox check{page2, "check"};
    toolkit::TTabSheet page3{pages, "page3"};
    toolkit::TComboBox combo{*this, "combo"};

    // Lets the tables name controls as text, before a window exists. The result is dereferenced
    // unchecked, so the name must be that of a control in this form.
    toolkit::TControl& named(const std::string& name) { return *findControl(name); }
    // Gives a readable text for no focus too, so that the tests can compare it with a name in
    // either case.
    std::string focused() const {
        return ActiveControl() == nullptr ? "(none)" : ActiveControl()->Name();
    }
};

// The order goes depth first: a container's contents come at the container's own place. pages (0)
// is followed by the contents of its sheets, then combo (1) and top (2). It lists pages not shown
// and unchecked radio buttons as well, while the group box, the sheets and the label are not in
// it. What Tab skips is decided later, when the key is pressed.
TEST(Keyboard, TheTabOrderRunsThroughEveryPageInTheOrderOfTabOrder) {
    Harness h;
    Keys w(h.app);
    std::vector<std::string> names;
    for (const toolkit::TControl* c : toolkit::tabOrder(w))
        names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"pages", "edit1", "radioA", "radioB", "radioC",
                                               "check", "grid", "combo", "top"}));
}

TEST(Keyboard, TheFocusStartsAtTheFirstTabStopOnceTheWindowShows) {
    Harness h;
    Keys w(h.app);
    // Before the window shows there is no focus, and neither a click nor a key can create one:
    // both calls return false.
    EXPECT_EQ(w.ActiveControl(), nullptr);
    EXPECT_FALSE(w.userFocus(w.edit1));
    EXPECT_FALSE(w.userKey(FormKey::Tab));
    w.Show();
    EXPECT_EQ(w.focused(), "pages");

    // A disabled page control takes the controls on its pages out of reach too, so the first stop
    // left is combo, with TabOrder 1.
    Keys disabledPages(h.app);
    disabledPages.pages.SetEnabled(false);
    disabledPages.Show();
    EXPECT_EQ(disabledPages.focused(), "combo");
}

// Tab from a control, in a window changed first: the tab stop reached.
TEST(Keyboard, TabAndShiftTabGoToTheNextTabStopTheUserCanReach) {
    // change alters the window, from is the control that has the focus before the key, and reached
    // is the one that has it afterwards.
    struct Case {
        const char* name;
        std::function<void(Keys&)> change;
        const char* from;
        FormKey key;
        const char* reached;
    };
    const auto none = [](Keys&) {};
    // Each result follows from the full order pages, edit1, radioA, radioB, radioC, check, grid,
    // combo, top, less what the user can't reach and the unchecked radio buttons. Tab from radioB
    // on page 1 passes radioC (unchecked), then check and grid (page 2 not shown), and lands on
    // combo.
    const Case cases[] = {
        {"from the tab row into the page", none, "pages", FormKey::Tab, "edit1"},
        {"only the checked radio button", none, "edit1", FormKey::Tab, "radioB"},
        {"past the pages not shown", none, "radioB", FormKey::Tab, "combo"},
        {"by TabOrder, not by making", none, "combo", FormKey::Tab, "top"},
        {"round the end", none, "top", FormKey::Tab, "pages"},
        {"back round the start", none, "pages", FormKey::ShiftTab, "top"},
        {"back onto the checked radio button", none, "combo", FormKey::ShiftTab, "radioB"},
        {"back over the unchecked ones", none, "radioB", FormKey::ShiftTab, "edit1"},
        {"from an unchecked button the user clicked", none, "radioA", FormKey::Tab, "radioB"},
        {"past a disabled control", [](Keys& w) { w.edit1.SetEnabled(false); }, "pages",
         FormKey::Tab, "radioB"},
        {"past a disabled group", [](Keys& w) { w.box.SetEnabled(false); }, "edit1", FormKey::Tab,
         "combo"},
        {"the controls of the page shown", [](Keys& w) { w.pages.SetActivePage(&w.page2); },
         "pages", FormKey::Tab, "check"},
        {"from the last of that page", [](Keys& w) { w.pages.SetActivePage(&w.page2); }, "grid",
         FormKey::Tab, "combo"},
        {"past a page with no control", [](Keys& w) { w.pages.SetActivePage(&w.page3); }, "pages",
         FormKey::Tab, "combo"},
        {"past a disabled page control and its pages", [](Keys& w) { w.pages.SetEnabled(false); },
         "top", FormKey::Tab, "combo"},
        {"back past a disabled page control", [](Keys& w) { w.pages.SetEnabled(false); }, "combo",
         FormKey::ShiftTab, "top"},
        {"the checked button moved", [](Keys& w) { w.radioC.SetChecked(true); }, "edit1",
         FormKey::Tab, "radioC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Keys w(h.app);
        w.Show();
        // After Show, so that the change meets a window that already has a focus. It comes before
        // the focusing because some changes choose the page that holds the starting control.
        c.change(w);
        // An ASSERT: if the starting control refused the focus, the key would be sent from
        // somewhere else and the result would mean nothing.
        ASSERT_TRUE(w.userFocus(w.named(c.from)));
        EXPECT_TRUE(w.userKey(c.key));
        EXPECT_EQ(w.focused(), c.reached);
    }
}

TEST(Keyboard, OnlyTheFocusedTabStopIsLeftWhenItIsTheOnlyOne) {
    Harness h;
    Keys w(h.app);
    w.Show();
    // The casts give the braced list one element type; from a TEdit* and a TComboBox* none could
    // be deduced.
    for (toolkit::TControl* c :
         {static_cast<toolkit::TControl*>(&w.top), static_cast<toolkit::TControl*>(&w.combo)})
        c->SetEnabled(false);
    // Page 3 has no controls, so with top and combo disabled the tab row is the only stop left.
    // The key is still taken, and the search comes round to where it began.
    w.pages.SetActivePage(&w.page3);
    for (FormKey key : {FormKey::Tab, FormKey::ShiftTab}) {
        EXPECT_TRUE(w.userKey(key));
        EXPECT_EQ(w.focused(), "pages");
    }
}

TEST(Keyboard, TheUserFocusesOnlyWhatTakesTheFocusAndCanBeReached) {
    // focused is both the expected result of userFocus and the sign of where the focus should be:
    // on the control if true, still on combo if false.
    struct Case {
        const char* name;
        std::function<void(Keys&)> change;
        const char* control;
        bool focused;
    };
    const auto none = [](Keys&) {};
    // An unchecked radio button can be focused directly although Tab passes over it. Being a tab
    // stop is therefore a narrower condition than being able to take the focus.
    const Case cases[] = {
        {"an edit box", none, "edit1", true},
        {"an unchecked radio button", none, "radioA", true},
        {"the tab row", none, "pages", true},
        {"a label", none, "label", false},
        {"a group box", none, "box", false},
        {"a tab sheet", none, "page1", false},
        {"a control on a page not shown", none, "check", false},
        {"a disabled control", [](Keys& w) { w.top.SetEnabled(false); }, "top", false},
        {"a control in a disabled group", [](Keys& w) { w.box.SetEnabled(false); }, "radioB",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Keys w(h.app);
        w.Show();
        c.change(w);
        // Puts the focus on a known control that is reachable in every case, so that a refused
        // request can be seen to leave it there.
        w.userFocus(w.combo);
        EXPECT_EQ(w.userFocus(w.named(c.control)), c.focused);
        EXPECT_EQ(w.focused(), c.focused ? c.control : "combo");
    }
}

// Ctrl+Tab, Ctrl+Shift+Tab and the arrows on the tab row, from a page.
TEST(Keyboard, PageKeysStepThePageControlThatHoldsTheFocus) {
    struct Case {
        const char* name;
        const char* from;
        const char* page;
        FormKey key;
        bool taken;
        const char* reached;
    };
    const Case cases[] = {
        {"Ctrl+Tab on the tab row", "pages", "page1", FormKey::CtrlTab, true, "page2"},
        {"Ctrl+Tab inside a page", "edit1", "page1", FormKey::CtrlTab, true, "page2"},
        {"Ctrl+Tab round the end", "pages", "page3", FormKey::CtrlTab, true, "page1"},
        {"Ctrl+Shift+Tab round the start", "pages", "page1", FormKey::CtrlShiftTab, true, "page3"},
        {"Ctrl+Shift+Tab", "pages", "page2", FormKey::CtrlShiftTab, true, "page1"},
        {"Ctrl+Tab outside the page control", "combo", "page1", FormKey::CtrlTab, false, "page1"},
        {"Right on the tab row", "pages", "page1", FormKey::Right, true, "page2"},
        {"Left on the tab row", "pages", "page2", FormKey::Left, true, "page1"},
        {"Right at the last tab", "pages", "page3", FormKey::Right, true, "page3"},
        {"Left at the first tab", "pages", "page1", FormKey::Left, true, "page1"},
        {"Down on the tab row", "pages", "page1", FormKey::Down, false, "page1"},
        {"Up on the tab row", "pages", "page2", FormKey::Up, false, "page2"},
        {"an arrow in a page's edit box", "edit1", "page1", FormKey::Right, false, "page1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Keys w(h.app);
        w.Show();
        w.pages.SetActivePage(&toolkit::controlCast<toolkit::TTabSheet>(w.named(c.page)));
        ASSERT_TRUE(w.userFocus(w.named(c.from)));
        EXPECT_EQ(w.userKey(c.key), c.taken);
        EXPECT_EQ(w.pages.ActivePage()->Name(), c.reached);
    }
}

TEST(Keyboard, CtrlTabRunsThePageEventsOnceAndStopsTheirFaults) {
    Harness h;
    Keys w(h.app);
    // A handler that fails, on the page being entered: it runs before the OnHide of the page being
    // left, so the log also shows whether its fault cuts the change short.
    w.page2.OnShow = h.fail("page2 shown");
    w.page1.OnHide = h.record("page1 hidden");
    w.Show();
    EXPECT_TRUE(w.userKey(FormKey::CtrlTab));
    // The fault is reported where the OnShow was called, so page1's OnHide still runs and the new
    // page stays active.
    EXPECT_EQ(h.log, (std::vector<std::string>{"page2 shown", "page1 hidden"}));
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_EQ(w.pages.ActivePage(), &w.page2);
}

// The arrows on a radio button: the button focused and checked after them.
TEST(Keyboard, ArrowsMoveWithinTheRadioGroupAndCheckTheButton) {
    struct Case {
        const char* name;
        std::function<void(Keys&)> change;
        const char* from;
        FormKey key;
        const char* reached;
    };
    const auto none = [](Keys&) {};
    const Case cases[] = {
        {"Down", none, "radioB", FormKey::Down, "radioC"},
        {"Right as Down", none, "radioB", FormKey::Right, "radioC"},
        {"Up", none, "radioB", FormKey::Up, "radioA"},
        {"Left as Up", none, "radioB", FormKey::Left, "radioA"},
        {"Down round the end", [](Keys& w) { w.radioC.SetChecked(true); }, "radioC", FormKey::Down,
         "radioA"},
        {"Up round the start", [](Keys& w) { w.radioA.SetChecked(true); }, "radioA", FormKey::Up,
         "radioC"},
        {"past a disabled button", [](Keys& w) { w.radioB.SetEnabled(false); }, "radioA",
         FormKey::Down, "radioC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Keys w(h.app);
        w.Show();
        c.change(w);
        w.radioA.OnClick = h.record("radioA");
        w.radioC.OnClick = h.record("radioC");
        ASSERT_TRUE(w.userFocus(w.named(c.from)));
        EXPECT_TRUE(w.userKey(c.key));
        EXPECT_EQ(w.focused(), c.reached);
        EXPECT_TRUE(toolkit::controlCast<toolkit::TRadioButton>(w.named(c.reached)).Checked());
        EXPECT_EQ(h.log, std::vector<std::string>{c.reached});
    }
}

TEST(Keyboard, ArrowsOnTheOnlyButtonTheUserCanReachDoNothing) {
    Harness h;
    Keys w(h.app);
    w.Show();
    w.radioA.SetEnabled(false);
    w.radioC.SetEnabled(false);
    ASSERT_TRUE(w.userFocus(w.radioB));
    // The arrow is taken even with nowhere to go, and the button keeps both the focus and its
    // check mark.
    EXPECT_TRUE(w.userKey(FormKey::Down));
    EXPECT_EQ(w.focused(), "radioB");
    EXPECT_TRUE(w.radioB.Checked());
}

// A change that takes the focused control from the user: where the focus goes.
TEST(Keyboard, TheFocusLeavesAControlTheUserCanNoLongerReach) {
    struct Case {
        const char* name;
        const char* from;
        std::function<void(Keys&)> change;
        const char* reached;
    };
    // In most cases the focus goes to the first tab stop left in the window: pages, or combo once
    // pages is disabled. A page change made from inside a page goes to the new page's first stop
    // instead, and to the tab row if it has none. Disabling the whole form moves nothing.
    const Case cases[] = {
        {"the control disabled", "edit1", [](Keys& w) { w.edit1.SetEnabled(false); }, "pages"},
        {"its group disabled", "radioB", [](Keys& w) { w.box.SetEnabled(false); }, "pages"},
        {"its page left: the new page's first tab stop", "edit1",
         [](Keys& w) { w.pages.userSelectPage(w.page2); }, "check"},
        {"onto a page with no tab stop: the tab row", "radioB",
         [](Keys& w) { w.pages.userSelectPage(w.page3); }, "pages"},
        {"the page control disabled", "edit1", [](Keys& w) { w.pages.SetEnabled(false); }, "combo"},
        {"a control outside the page stays", "combo",
         [](Keys& w) { w.pages.userSelectPage(w.page2); }, "combo"},
        {"another control disabled", "combo", [](Keys& w) { w.top.SetEnabled(false); }, "combo"},
        {"the whole form disabled keeps it", "edit1", [](Keys& w) { w.SetEnabled(false); },
         "edit1"},
        {"nothing left to take it", "top",
         [](Keys& w) {
             // top has the focus and is disabled last, so the focus is lost at the moment when no
             // other control can take it.
             w.pages.SetEnabled(false);
             w.combo.SetEnabled(false);
             w.top.SetEnabled(false);
         },
         "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Keys w(h.app);
        w.Show();
        ASSERT_TRUE(w.userFocus(w.named(c.from)));
        // Runs once the starting control has the focus, since the move is caused by the change
        // itself and no key follows.
        c.change(w);
        EXPECT_EQ(w.focused(), c.reached);
    }
}

// A handler of the page shown takes the focused control from the user while
// the page changes: the focus goes to a control the user can still reach.
TEST(Keyboard, APageEventThatDisablesTheFocusedControlHandsTheFocusOn) {
    Harness h;
    Keys w(h.app);
    w.Show();
    // The handler runs in the middle of the page change and disables a control outside the page
    // control, so a check made only for controls on the old page would miss it.
    w.page2.OnShow = [&w](toolkit::TObject*) { w.combo.SetEnabled(false); };
    ASSERT_TRUE(w.userFocus(w.combo));
    EXPECT_TRUE(w.pages.userSelectPage(w.page2));
    // The focus was outside the pages, so it goes to the first tab stop of the window and not to
    // the first one on page 2. The Tab that follows shows that the window's state is sound: it
    // leads from the tab row into the page now showing.
    EXPECT_EQ(w.focused(), "pages");
    EXPECT_TRUE(w.userKey(FormKey::Tab));
    EXPECT_EQ(w.focused(), "check");
}

// How the focus came to its control, and whether that selects the text of a
// field: a key of the window's rules does, Ctrl+Tab's new page included; a
// click does not, nor a move the program makes.
TEST(Keyboard, TheFormTellsHowTheFocusCameAndWhetherItSelectsTheText) {
    using toolkit::FocusMove;
    // move is how the focus last came to its control. selects is true only when that was by key
    // and the control has a text field, so it can't be worked out from move alone.
    struct Case {
        const char* name;
        std::function<void(Keys&)> act;
        const char* reached;
        FocusMove move;
        bool selects;
    };
    // The first showing counts as a key move, but the tab row has no text to select. For the edit
    // box and the combo box the same kind of move does select.
    const Case cases[] = {
        {"the first showing", [](Keys&) {}, "pages", FocusMove::Key, false},
        {"Shift+Tab onto an edit box", [](Keys& w) { w.userKey(FormKey::ShiftTab); }, "top",
         FocusMove::Key, true},
        {"Shift+Tab on to the combo box",
         [](Keys& w) {
             // Sets the start only: this move is of kind User, and the key after it replaces that
             // with Key. What is kept is the latest move, not the first.
             w.userFocus(w.top);
             w.userKey(FormKey::ShiftTab);
         },
         "combo", FocusMove::Key, true},
        {"a click on the combo box", [](Keys& w) { w.userFocus(w.combo); }, "combo",
         FocusMove::User, false},
        {"Ctrl+Shift+Tab onto a page whose first tab stop is an edit box",
         [](Keys& w) {
             // Builds the start on page 2 with the focus inside the page, so that Ctrl+Shift+Tab
             // carries the focus to page1's first stop, edit1, instead of leaving it on the tab
             // row.
             w.pages.userSelectPage(w.page2);
             w.userFocus(w.check);
             w.userKey(FormKey::CtrlShiftTab);
         },
         "edit1", FocusMove::Key, true},
        {"Ctrl+Tab onto a page whose first tab stop is a check box",
         [](Keys& w) {
             w.userFocus(w.edit1);
             w.userKey(FormKey::CtrlTab);
         },
         "check", FocusMove::Key, false},
        {"a click on a tab while an edit box has the focus",
         [](Keys& w) {
             w.userFocus(w.edit1);
             // The user chose the tab, not the check box. The focus moves only because edit1 went
             // out of sight, so it counts as handed on and not as a user's move.
             w.pages.userSelectPage(w.page2);
         },
         "check", FocusMove::HandedOn, false},
        {"its control disabled",
         [](Keys& w) {
             w.userFocus(w.top);
             w.top.SetEnabled(false);
         },
         "pages", FocusMove::HandedOn, false},
        {"an arrow in a radio group",
         [](Keys& w) {
             // Focused first so that the arrow acts within the radio group: Down goes from radioB
             // to radioC by key, and a radio button has no text to select.
             w.userFocus(w.radioB);
             w.userKey(FormKey::Down);
         },
         "radioC", FocusMove::Key, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Keys w(h.app);
        w.Show();
        c.act(w);
        EXPECT_EQ(w.focused(), c.reached);
        EXPECT_EQ(w.focusMove(), c.move);
        EXPECT_EQ(toolkit::selectsTextOnFocus(w), c.selects);
    }
}

// Notes the name of the active control at each focus notice. It reads the form during the notice,
// so the form must have stored the new control before it tells the observer.
class FocusRecorder : public toolkit::ControlObserver {
public:
    std::vector<std::string> focus;
    void controlChanged(toolkit::TControl& control, toolkit::Change change) override {
        // Other changes, such as a control being disabled or a page chosen, come through the same
        // call and are left out.
        if (change != toolkit::Change::Focus) return;
        const toolkit::TControl* active = control.form().ActiveControl();
        focus.push_back(active == nullptr ? "(none)" : active->Name());
    }
};

TEST(Keyboard, TheViewHearsOfEachMoveOfTheFocusOnce) {
    Harness h;
    Keys w(h.app);
    FocusRecorder recorder;
    // Attached before Show, so that the very first focus is recorded too.
    w.setObserver(&recorder);
    w.Show();
    // Of the five steps only three move the focus: Show to pages, Tab to edit1, and the disabling
    // of edit1 back to pages. Focusing pages again changes nothing and the label refuses the
    // focus, so neither sends a notice.
    w.userFocus(w.pages);
    w.userKey(FormKey::Tab);
    w.userFocus(w.label);
    w.edit1.SetEnabled(false);
    EXPECT_EQ(recorder.focus, (std::vector<std::string>{"pages", "edit1", "pages"}));
    // The recorder is declared after the form and so is destroyed before it. Detaching it keeps
    // the form from holding a pointer to an object that is gone.
    w.setObserver(nullptr);
}

// Scripts and the views' tests find a key by its name, and messages list the
// names: a key named twice, or a name given to two keys, would read as
// another key.
TEST(Keyboard, EachKeyHasItsOwnNamesOnce) {
    std::set<FormKey> formKeys;
    std::set<std::string_view> names;
    std::set<std::string_view> keystrokes;
    for (const toolkit::FormKeyName& each : toolkit::formKeyNames()) {
        EXPECT_TRUE(formKeys.insert(each.key).second) << each.name;
        EXPECT_TRUE(names.insert(each.name).second) << each.name;
        EXPECT_TRUE(keystrokes.insert(each.keystroke).second) << each.keystroke;
    }
    EXPECT_EQ(formKeys.size(), 8u);

    std::set<toolkit::GridKey> gridKeys;
    names.clear();
    for (const toolkit::GridKeyName& each : toolkit::gridKeyNames()) {
        EXPECT_TRUE(gridKeys.insert(each.key).second) << each.name;
        EXPECT_TRUE(names.insert(each.name).second) << each.name;
    }
    EXPECT_EQ(gridKeys.size(), 12u);
}

}  // namespace
