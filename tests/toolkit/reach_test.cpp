// What the user cannot reach, the user cannot act on: every user action
// returns false and runs nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness.h"

namespace {

using tktest::Harness;
using tktest::Window;

// Binds a recording handler to every control of the group box on page 1.
void recordEverything(Harness& h, Window& w) {
    // The text goes in before OnChange is bound, so this write cannot log "edit". Two tests below
    // expect an empty log without clearing it first.
    w.edit.SetText("ab");
    w.edit.OnChange = h.record("edit");
    w.boxCheck.OnClick = h.record("boxCheck");
    w.radio1.OnClick = h.record("radio1");
    // Gives the grid a column 1, which the press and the drag below aim at.
    w.grid.ColCount = 3;
    // The hook leaves its bool argument alone, so it refuses nothing and only logs that a cell was
    // offered.
    w.grid.OnSelectCell = [&h](toolkit::TObject*, int, int, bool&) { h.log.push_back("grid"); };
    w.page2.OnShow = h.record("page2");
}

struct Action {
    const char* name;
    std::function<bool(Window&)> act;
};

// The order matters: the read-only test takes the first three entries by index, so the edit box
// actions must stay in front.
const Action groupActions[] = {
    {"edit paste", [](Window& w) { return w.edit.userReplace("x"); }},
    {"edit typing", [](Window& w) { return w.edit.userType("x"); }},
    {"edit delete", [](Window& w) { return w.edit.userBackspace(); }},
    {"check box click", [](Window& w) { return w.boxCheck.userClick(); }},
    {"radio button click", [](Window& w) { return w.radio1.userClick(); }},
    {"grid press", [](Window& w) { return w.grid.userMouseDown(1, 2); }},
    {"grid drag", [](Window& w) { return w.grid.userDrag(1, 2); }},
    {"grid key", [](Window& w) { return w.grid.userKey(toolkit::GridKey::Down); }},
    {"grid wheel", [](Window& w) { return w.grid.userKey(toolkit::GridKey::WheelDown); }},
};

// Both members are functions of the window because each combination builds a new one, so a
// control's address is known only then.
struct Condition {
    const char* name;
    std::function<void(Window&)> setUp;
    // The control that keeps the user out; none when the group box is reachable.
    std::function<const toolkit::TControl*(Window&)> blocker;
};

// Runs 5 conditions against 9 actions, 45 combinations, each on a fresh window so that no action
// sees the effects of another.
TEST(UserCanReach, ActionsOnTheGroupBoxOfPage1) {
    const Condition conditions[] = {
        {"everything open", [](Window& w) { w.open(); },
         [](Window&) -> const toolkit::TControl* { return nullptr; }},
        {"window not shown yet",
         [](Window& w) {
             // page1 is made active so that the window is the only obstacle; otherwise the page
             // could be the blocker.
             w.pages.SetActivePage(&w.page1);
             w.EndLoading();
         },
         [](Window& w) -> const toolkit::TControl* { return &w; }},
        {"group box disabled",
         [](Window& w) {
             w.open();
             w.box.SetEnabled(false);
         },
         [](Window& w) -> const toolkit::TControl* { return &w.box; }},
        {"another page showing",
         [](Window& w) {
             w.open();
             // The blocker here is the hidden page itself, not the page control that hides it.
             w.pages.SetActivePage(&w.page2);
         },
         [](Window& w) -> const toolkit::TControl* { return &w.page1; }},
        {"page control disabled",
         [](Window& w) {
             w.open();
             w.pages.SetEnabled(false);
         },
         [](Window& w) -> const toolkit::TControl* { return &w.pages; }},
    };
    for (const Condition& condition : conditions) {
        for (const Action& action : groupActions) {
            SCOPED_TRACE(std::string(condition.name) + ", " + action.name);
            Harness h;
            Window w(h.app);
            recordEverything(h, w);
            condition.setUp(w);
            // The set-up may log by itself: switching to page2 runs its OnShow. Only what the
            // action logs may count.
            h.log.clear();
            const toolkit::TControl* blocker = condition.blocker(w);
            EXPECT_EQ(w.box.reachBlocker(), blocker);
            // One fact decides both checks: with no blocker the action returns true and logs one
            // entry, with a blocker it returns false and logs none.
            const bool reachable = blocker == nullptr;
            EXPECT_EQ(action.act(w), reachable);
            EXPECT_EQ(h.log.size(), reachable ? 1u : 0u);
            if (!reachable) {
                // Catches an edit action that returns false but has changed the text all the same.
                EXPECT_EQ(w.edit.Text(), "ab");
            }
        }
    }
}

TEST(UserCanReach, EachControlItselfDisabled) {
    for (const Action& action : groupActions) {
        SCOPED_TRACE(action.name);
        Harness h;
        Window w(h.app);
        recordEverything(h, w);
        w.open();
        // Here the group box stays enabled and only its children are disabled, so each control has
        // to refuse on its own account.
        for (toolkit::TControl* c : w.box.children())
            c->SetEnabled(false);
        EXPECT_FALSE(action.act(w));
        EXPECT_TRUE(h.log.empty());
    }
}

TEST(UserCanReach, ReadOnlyEditBoxTakesNoTyping) {
    const Action actions[] = {groupActions[0], groupActions[1], groupActions[2]};
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        Harness h;
        Window w(h.app);
        recordEverything(h, w);
        w.open();
        // The edit box stays enabled and within reach, so the refusal can come only from ReadOnly.
        // Pasting and deleting are refused as well as typing.
        w.edit.ReadOnly = true;
        EXPECT_FALSE(action.act(w));
        EXPECT_EQ(w.edit.Text(), "ab");
        EXPECT_TRUE(h.log.empty());
    }
}

TEST(UserCanReach, ControlsAboveThePagesAndThePageControl) {
    const Action actions[] = {
        {"combo pick", [](Window& w) { return w.combo.userPick(0); }},
        {"combo typing", [](Window& w) { return w.combo.userType("1"); }},
        {"page choice", [](Window& w) { return w.pages.userSelectPage(w.page2); }},
    };
    // Every one of these keeps the user out.
    const struct {
        const char* name;
        std::function<void(Window&)> setUp;
    } conditions[] = {
        {"window not shown yet",
         [](Window& w) {
             w.pages.SetActivePage(&w.page1);
             w.EndLoading();
         }},
        {"control disabled",
         [](Window& w) {
             w.open();
             // Both controls are disabled because this one condition is run against the combo
             // actions and the page choice alike.
             w.combo.SetEnabled(false);
             w.pages.SetEnabled(false);
         }},
        {"window disabled",
         [](Window& w) {
             w.open();
             w.SetEnabled(false);
         }},
    };
    for (const auto& condition : conditions) {
        for (const Action& action : actions) {
            SCOPED_TRACE(std::string(condition.name) + ", " + action.name);
            Harness h;
            Window w(h.app);
            // Gives the combo an item at index 0, so the pick cannot fail merely for want of an
            // item.
            w.combo.Items = {"1"};
            w.combo.OnChange = h.record("combo");
            w.page2.OnShow = h.record("page2");
            condition.setUp(w);
            EXPECT_FALSE(action.act(w));
            EXPECT_TRUE(h.log.empty());
            EXPECT_EQ(w.combo.Text(), "");
            // Holds in every row, since each set-up leaves page1 active and a refused page choice
            // must not move it.
            EXPECT_EQ(w.pages.ActivePage(), &w.page1);
        }
    }
}

}  // namespace
