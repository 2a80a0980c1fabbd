// Edit boxes and the combo box: when OnChange runs, and what it sees.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness.h"

namespace {

using tktest::Harness;
using tktest::Window;
using Log = std::vector<std::string>;

// OnChange that records the text it finds, which proves it ran after the
// text was replaced.
void recordText(Harness& h, toolkit::TTextControl& box) {
    // Holds references to the harness and the box, so both must outlive every change of the text.
    box.OnChange = [&h, &box](toolkit::TObject*) { h.log.push_back(box.Text()); };
}

TEST(EditWrite, RunsOnChangeOnceBeforeReturningOnlyWhenTextDiffers) {
    struct Case {
        const char* before;
        const char* write;
        bool runs;
    };
    const Case cases[] = {
        {"", "", false},         {"", "a", true},
        {"abc", "abc", false},   {"abc", "abC", true},  // compared case-sensitively
        {"12", "12 ", true},                            // a trailing blank is a difference
        {"12", " 12", true},     {"x", "", true},
        {"\xE4", "\xC4", true},  // 8-bit characters compare as bytes
        {"\xE4", "\xE4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("before \"") + c.before + "\", write \"" + c.write + "\"");
        Harness h;
        Window w(h.app);
        // Written before the recorder is attached, so only the second write can reach the log.
        w.top.SetText(c.before);
        recordText(h, w.top);
        w.top.SetText(c.write);
        EXPECT_EQ(w.top.Text(), c.write);
        // Exactly one entry holding the new text proves a single run, made before SetText returned
        // and after the replacement.
        EXPECT_EQ(h.log, c.runs ? Log{c.write} : Log{});
    }
}

TEST(EditWrite, RuleHoldsWhateverTheUserCouldDoWithTheBox) {
    struct Case {
        const char* name;
        std::function<void(Window&)> setUp;
        // A pointer to member, because the window it applies to is only created inside the loop,
        // anew for each case.
        toolkit::TEdit Window::*box;
    };
    const Case cases[] = {
        {"window not shown yet", [](Window&) {}, &Window::edit},
        {"read-only",
         [](Window& w) {
             w.open();
             w.edit.ReadOnly = true;
         },
         &Window::edit},
        {"disabled",
         [](Window& w) {
             w.open();
             w.edit.SetEnabled(false);
         },
         &Window::edit},
        {"parent disabled",
         [](Window& w) {
             w.open();
             w.box.SetEnabled(false);
         },
         &Window::edit},
        {"its page hidden",
         [](Window& w) {
             w.open();
             w.pages.SetActivePage(&w.page2);
         },
         &Window::edit},
        {"its page never shown", [](Window& w) { w.open(); }, &Window::edit3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Window w(h.app);
        c.setUp(w);
        toolkit::TEdit& box = w.*c.box;
        recordText(h, box);
        box.SetText("new");
        // The repeated write changes nothing, so the log must still hold one entry: the box took
        // the first text although the user could not have typed it.
        box.SetText("new");
        EXPECT_EQ(h.log, Log{"new"});
        EXPECT_TRUE(h.reports.empty());
    }
}

// One step of the user, and the texts that OnChange saw during it.
template <class Box>
struct UserStep {
    const char* name;
    std::function<bool(Box&)> act;
    // One entry per run of OnChange, in order; empty when the step must not run it.
    Log seen;
};

template <class Box>
void runSteps(Harness& h, Box& box, const std::vector<UserStep<Box>>& steps) {
    for (const UserStep<Box>& step : steps) {
        SCOPED_TRACE(step.name);
        // Only the log is reset. The box keeps its text, so each step starts from where the
        // previous one ended, and their order matters.
        h.log.clear();
        // Steps that leave the text as it was must report success as well.
        EXPECT_TRUE(step.act(box));
        EXPECT_EQ(h.log, step.seen);
    }
}

TEST(EditUser, EachChangeRunsOnChangeOnce) {
    Harness h;
    Window w(h.app);
    // Set before recording starts; the first step appends to it. Typing "cd" is two changes, seen
    // as "abc" and then "abcd". In the steps below, {""} means one run that found an empty text,
    // while {} means no run.
    w.edit.SetText("ab");
    w.open();
    recordText(h, w.edit);
    runSteps<toolkit::TEdit>(
        h, w.edit,
        {
            {"type two characters", [](auto& b) { return b.userType("cd"); }, {"abc", "abcd"}},
            {"delete one", [](auto& b) { return b.userBackspace(); }, {"abc"}},
            {"paste over all", [](auto& b) { return b.userReplace("xyz"); }, {"xyz"}},
            {"paste the same text", [](auto& b) { return b.userReplace("xyz"); }, {}},
            {"clear", [](auto& b) { return b.userReplace(""); }, {""}},
            {"delete in an empty box", [](auto& b) { return b.userBackspace(); }, {}},
        });
}

// Picking differs from the edit boxes' rule: choosing the entry already shown runs OnChange again
// with the same text. The steps build on each other, so ".5" is typed after the picked "12".
TEST(ComboBox, PickAlwaysRunsOnChangeTypingPerChangeCodeWriteNever) {
    Harness h;
    Window w(h.app);
    w.combo.Items = {"11.0592", "12", "(note)"};
    w.open();
    recordText(h, w.combo);
    EXPECT_EQ(w.combo.ItemIndex(), -1);
    runSteps<toolkit::TComboBox>(
        h, w.combo,
        {
            {"pick an entry", [](auto& b) { return b.userPick(1); }, {"12"}},
            {"pick it again: same text", [](auto& b) { return b.userPick(1); }, {"12"}},
            {"type", [](auto& b) { return b.userType(".5"); }, {"12.", "12.5"}},
            {"delete", [](auto& b) { return b.userBackspace(); }, {"12."}},
            {"paste", [](auto& b) { return b.userReplace("1"); }, {"1"}},
        });
    h.log.clear();
    w.combo.userPick(0);
    EXPECT_EQ(w.combo.ItemIndex(), 0);
    EXPECT_EQ(w.combo.Text(), "11.0592");

    // Drops the entry left by the pick above, so the empty log at the end speaks for the code
    // write and the two refused picks.
    h.log.clear();
    w.combo.SetText("7");
    EXPECT_EQ(w.combo.Text(), "7");
    // The list has three entries, so index 3 is the first one past its end. A refused pick returns
    // false and leaves the text alone.
    EXPECT_FALSE(w.combo.userPick(3));
    EXPECT_FALSE(w.combo.userPick(-1));
    EXPECT_EQ(w.combo.Text(), "7");
    EXPECT_EQ(h.log, Log{});
}

}  // namespace
