// Page switching: OnShow and OnHide, their order, and faults in them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

namespace {

using tktest::Harness;
using tktest::Window;
using Log = std::vector<std::string>;

// Every page records "show:" or "hide:", its name, and the page that the page
// control calls active at that moment.
void recordPageEvents(Harness& h, Window& w) {
    for (toolkit::TTabSheet* page : w.pages.pages()) {
        // The page is captured by value because the loop variable moves on; h and w are captured
        // by reference and must outlive the handlers.
        auto note = [&h, &w, page](const char* what) {
            const toolkit::TTabSheet* active = w.pages.ActivePage();
            // An entry reads like "show:page3/page3": event, own page, then the active page, or
            // "none" when there is no active page.
            h.log.push_back(what + page->Name() + "/" + (active ? active->Name() : "none"));
        };
        page->OnShow = [note](toolkit::TObject*) { note("show:"); };
        page->OnHide = [note](toolkit::TObject*) { note("hide:"); };
    }
}

// Three switches are made before loading ends. None may run a handler or put a control on screen;
// the last one decides which page the first showing brings up.
TEST(PageControl, BeforeTheWindowIsShownASwitchOnlyRecordsThePage) {
    Harness h;
    Window w(h.app);
    recordPageEvents(h, w);
    w.pages.SetActivePage(&w.page1);
    w.pages.SetActivePage(&w.page2);
    w.pages.SetActivePage(&w.page3);
    w.EndLoading();
    EXPECT_EQ(h.log, Log{});
    EXPECT_EQ(w.pages.ActivePage(), &w.page3);
    EXPECT_FALSE(w.edit3.hasBeenOnScreen());

    // The first showing shows the recorded page, and only that one.
    w.Show();
    EXPECT_EQ(h.log, Log{"show:page3/page3"});
    EXPECT_TRUE(w.edit3.hasBeenOnScreen());
    // A control can come on screen without belonging to the chosen page: top does, while the edits
    // of pages 1 and 2 stay unseen.
    EXPECT_TRUE(w.top.hasBeenOnScreen());
    EXPECT_FALSE(w.edit.hasBeenOnScreen());
    EXPECT_FALSE(w.edit2.hasBeenOnScreen());

    // Showing a window that already shows must not run OnShow again, so the log keeps its single
    // entry.
    w.Show();
    EXPECT_EQ(h.log, Log{"show:page3/page3"});
}

TEST(PageControl, SwitchShowsTheNewPageBeforeHidingTheOldThenRecordsIt) {
    Harness h;
    Window w(h.app);
    w.open();
    // Bound after opening, so the first showing of page1 is not in the log.
    recordPageEvents(h, w);
    bool editOnScreenDuringShow = false;
    // Replaces the recorder on page2 to look at the state in the middle of the switch: the new
    // page's edit box is already on screen, yet ActivePage still names the old page.
    w.page2.OnShow = [&](toolkit::TObject*) {
        editOnScreenDuringShow = w.edit2.hasBeenOnScreen();
        h.log.push_back("show:page2/" + w.pages.ActivePage()->Name());
    };

    w.pages.SetActivePage(&w.page2);
    // Both entries end in "/page1" because the active page is recorded only after both handlers
    // have run.
    EXPECT_EQ(h.log, (Log{"show:page2/page1", "hide:page1/page1"}));
    EXPECT_EQ(w.pages.ActivePage(), &w.page2);
    EXPECT_TRUE(editOnScreenDuringShow);

    h.log.clear();
    EXPECT_TRUE(w.pages.userSelectPage(w.page3));
    EXPECT_EQ(h.log, (Log{"show:page3/page2", "hide:page2/page2"}));

    // The current page again: nothing.
    h.log.clear();
    w.pages.SetActivePage(&w.page3);
    // Choosing the page that is already active counts as a success for the user, although no
    // handler runs.
    EXPECT_TRUE(w.pages.userSelectPage(w.page3));
    EXPECT_EQ(h.log, Log{});
    EXPECT_EQ(w.pages.ActivePage(), &w.page3);
}

TEST(PageControl, PageOfAnotherPageControlCannotBeSelected) {
    Harness h;
    Window w(h.app);
    // A second page control in the same window, with a sheet of its own, which w.pages must turn
    // down without changing its page or running a handler.
    toolkit::TPageControl other(w, "other");
    toolkit::TTabSheet foreign(other, "foreign");
    w.open();
    recordPageEvents(h, w);
    EXPECT_FALSE(w.pages.userSelectPage(foreign));
    EXPECT_EQ(w.pages.ActivePage(), &w.page1);
    EXPECT_EQ(h.log, Log{});
}

// OnShow and OnHide are stopping points each: the switch completes whichever fails.
TEST(PageControl, FaultInOnShowOrOnHideIsReportedAndTheSwitchCompletes) {
    struct Case {
        const char* name;
        bool showFails;
        bool hideFails;
    };
    const Case cases[] = {
        {"OnShow fails", true, false},
        {"OnHide fails", false, true},
        {"both fail", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Window w(h.app);
        w.open();
        w.page2.OnShow = c.showFails ? h.fail("show") : h.record("show");
        w.page1.OnHide = c.hideFails ? h.fail("hide") : h.record("hide");
        EXPECT_TRUE(w.pages.userSelectPage(w.page2));
        // The expected log is the same in every row, so a failing handler has to log its word too,
        // and a fault in OnShow must not keep OnHide from running.
        EXPECT_EQ(h.log, (Log{"show", "hide"}));
        EXPECT_EQ(w.pages.ActivePage(), &w.page2);
        // One report per failing handler: with both failing, 2 are expected.
        EXPECT_EQ(h.reports.size(), (c.showFails ? 1u : 0u) + (c.hideFails ? 1u : 0u));
        // The user works on the new page.
        EXPECT_TRUE(w.edit2.userCanReach());
        EXPECT_FALSE(w.edit.userCanReach());
    }
}

TEST(PageControl, FaultInOnShowAtTheFirstShowingIsReportedAndTheWindowShows) {
    Harness h;
    Window w(h.app);
    w.pages.SetActivePage(&w.page1);
    w.EndLoading();
    w.page1.OnShow = [&](toolkit::TObject*) {
        // Written before the throw, to show that what a handler did up to its fault stays in
        // place.
        w.top.SetText("written");
        throw std::runtime_error("broken");
    };
    w.Show();
    // Asserted, not just expected, because the next line reads the first report.
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_EQ(h.reports[0].text, "broken.");
    EXPECT_TRUE(w.Showing());
    EXPECT_EQ(w.top.Text(), "written");
    EXPECT_TRUE(w.edit.userCanReach());
}

}  // namespace
