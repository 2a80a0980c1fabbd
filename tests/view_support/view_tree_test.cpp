// The view tree over a fake binding factory: what is made when, a page
// built before its page control hears of its showing, each change at its
// own binding, and the settle's order.

#include "view_support/view_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/toolkit/harness.h"

namespace {

using tktest::Harness;
using toolkit::Change;
using toolkit::ControlKind;
using toolkit::TControl;

using Log = std::vector<std::string>;

// The changes by name, in the order of their enum.
const char* changeName(Change change) {
    static constexpr const char* names[] = {"Text",  "Checked",  "Enabled",     "ActivePage",
                                            "Cells", "RowCount", "CurrentCell", "Focus"};
    return names[static_cast<int>(change)];
}

// Writes what the tree asks of it into the log.
class FakeBinding : public view_support::Binding {
public:
    FakeBinding(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

    void syncEnabled(bool enabled) override {
        log_.push_back("enabled " + name_ + (enabled ? " on" : " off"));
    }
    void sync(Change change) override {
        log_.push_back("sync " + name_ + " " + changeName(change));
    }
    void flush() override { log_.push_back("flush " + name_); }

private:
    std::string name_;
    Log& log_;
};

// Makes a binding for every control, a view whose tab sheets are no
// bindings of their own if asked, and writes each step into the log.
class FakeFactory : public view_support::BindingFactory<FakeBinding> {
public:
    explicit FakeFactory(bool sheetsBound = true) : sheetsBound_(sheetsBound) {}

    Log log;
    // The kind made after the controls inside it, if any.
    std::optional<ControlKind> afterContents;
    bool reversed = false;

    FakeBinding* make(TControl& control) override {
        log.push_back("make " + control.Name());
        if (control.kind() == ControlKind::TabSheet && !sheetsBound_) return nullptr;
        return made_.emplace_back(std::make_unique<FakeBinding>(control.Name(), log)).get();
    }
    std::vector<TControl*> buildOrder(const TControl& parent) override {
        std::vector<TControl*> order = parent.children();
        if (reversed) std::reverse(order.begin(), order.end());
        return order;
    }
    bool makesAfterContents(const TControl& control) const override {
        return afterContents == control.kind();
    }
    void pagesMade(toolkit::TPageControl& pageControl, FakeBinding&) override {
        log.push_back("pages of " + pageControl.Name());
    }
    void buildAround(const TControl& root, const std::function<void()>& makeControls) override {
        log.push_back("begin " + root.Name());
        makeControls();
        log.push_back("end " + root.Name());
    }
    void settleFocus() override { log.push_back("focus"); }

private:
    bool sheetsBound_;
    std::vector<std::unique_ptr<FakeBinding>> made_;
};

struct Fixture {
    Harness harness;
    tktest::Window window{harness.app};
    FakeFactory factory;
    view_support::ViewTree<FakeBinding> tree{factory};

    explicit Fixture(bool sheetsBound = true) : factory(sheetsBound) {
        window.pages.SetActivePage(&window.page1);
    }
};

TEST(ViewTree, BuildsTheFormAndTheActivePageOnlyInTheFactorysOrder) {
    struct Case {
        const char* name;
        std::optional<ControlKind> afterContents;
        bool reversed;
        Log made;
    };
    const Case cases[] = {
        {"children in order, a page control's pages with it, its active page's controls "
         "before the factory hears the pages are made",
         std::nullopt,
         false,
         {"begin Window", "make top", "make combo", "make check", "make pages", "make page1",
          "make page2", "make page3", "begin page1", "make box", "make edit", "make boxCheck",
          "make radio1", "make radio2", "make grid", "end page1", "pages of pages", "end Window"}},
        {"a group box made after what it holds",
         ControlKind::GroupBox,
         false,
         {"begin Window", "make top", "make combo", "make check", "make pages", "make page1",
          "make page2", "make page3", "begin page1", "make edit", "make boxCheck", "make radio1",
          "make radio2", "make grid", "make box", "end page1", "pages of pages", "end Window"}},
        {"the factory's order of the children",
         std::nullopt,
         true,
         {"begin Window", "make pages", "make page1", "make page2", "make page3", "begin page1",
          "make box", "make grid", "make radio2", "make radio1", "make boxCheck", "make edit",
          "end page1", "pages of pages", "make check", "make combo", "make top", "end Window"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.factory.afterContents = c.afterContents;
        f.factory.reversed = c.reversed;
        f.tree.build(f.window);
        EXPECT_EQ(f.factory.log, c.made);
        EXPECT_EQ(f.tree.bindings().size(), 13u);
        EXPECT_EQ(f.tree.find(f.window.edit2), nullptr);
        EXPECT_EQ(f.tree.find(f.window), nullptr);
    }
}

TEST(ViewTree, BuildsAPageOnceAsItIsShownBeforeItsPageControlSyncs) {
    Fixture f;
    f.tree.build(f.window);
    f.window.EndLoading();
    f.window.Show();
    f.factory.log.clear();

    f.window.pages.SetActivePage(&f.window.page2);
    EXPECT_TRUE(f.tree.controlChanged(f.window.pages, Change::ActivePage));
    EXPECT_EQ(f.factory.log,
              (Log{"begin page2", "make edit2", "end page2", "sync pages ActivePage"}));

    // Shown again, the page is built already.
    f.factory.log.clear();
    f.window.pages.SetActivePage(&f.window.page1);
    f.tree.controlChanged(f.window.pages, Change::ActivePage);
    f.window.pages.SetActivePage(&f.window.page2);
    f.tree.controlChanged(f.window.pages, Change::ActivePage);
    EXPECT_EQ(f.factory.log, (Log{"sync pages ActivePage", "sync pages ActivePage"}));
    EXPECT_FALSE(f.tree.buildPage(f.window.page2));
}

TEST(ViewTree, AControlAskedForHasItsPageBuiltFirst) {
    // The page view of a tab sheet need not be a binding: its page is built all the same.
    for (const bool sheetsBound : {true, false}) {
        SCOPED_TRACE(sheetsBound ? "sheets bound" : "sheets unbound");
        Fixture f(sheetsBound);
        f.tree.build(f.window);
        EXPECT_EQ(f.tree.find(f.window.edit3), nullptr);
        f.factory.log.clear();
        FakeBinding* edit3 = f.tree.bindingFor(f.window.edit3);
        ASSERT_NE(edit3, nullptr);
        EXPECT_EQ(edit3, f.tree.find(f.window.edit3));
        EXPECT_EQ(f.factory.log, (Log{"begin page3", "make edit3", "end page3"}));
        EXPECT_EQ(f.tree.find(f.window.edit2), nullptr);
        EXPECT_EQ(f.tree.bindingFor(f.window), nullptr);
    }
}

TEST(ViewTree, HandsEachChangeToItsControlsBinding) {
    struct Case {
        const char* name;
        TControl& (*control)(tktest::Window&);
        Change change;
        bool bound;
        Log heard;
    };
    const Case cases[] = {
        {"a text",
         [](tktest::Window& w) -> TControl& { return w.edit; },
         Change::Text,
         true,
         {"sync edit Text"}},
        {"the cells of a grid",
         [](tktest::Window& w) -> TControl& { return w.grid; },
         Change::Cells,
         true,
         {"sync grid Cells"}},
        {"a disabled control, its state from the control",
         [](tktest::Window& w) -> TControl& {
             w.boxCheck.SetEnabled(false);
             return w.boxCheck;
         },
         Change::Enabled,
         true,
         {"enabled boxCheck off"}},
        {"an enabled tab sheet",
         [](tktest::Window& w) -> TControl& { return w.page2; },
         Change::Enabled,
         true,
         {"enabled page2 on"}},
        {"a control of a page not built yet",
         [](tktest::Window& w) -> TControl& { return w.edit3; },
         Change::Text,
         false,
         {}},
        {"the form, which the view shows",
         [](tktest::Window& w) -> TControl& { return w; },
         Change::Focus,
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.tree.build(f.window);
        TControl& control = c.control(f.window);
        f.factory.log.clear();
        EXPECT_EQ(f.tree.controlChanged(control, c.change), c.bound);
        EXPECT_EQ(f.factory.log, c.heard);
    }
}

TEST(ViewTree, SettlesByFlushingEveryBindingInOrderThenShowingTheFocus) {
    Fixture f;
    f.tree.build(f.window);
    f.tree.bindingFor(f.window.edit3);
    f.factory.log.clear();
    f.tree.settle();
    EXPECT_EQ(f.factory.log,
              (Log{"flush top", "flush combo", "flush check", "flush pages", "flush page1",
                   "flush page2", "flush page3", "flush box", "flush edit", "flush boxCheck",
                   "flush radio1", "flush radio2", "flush grid", "flush edit3", "focus"}));
}

}  // namespace
