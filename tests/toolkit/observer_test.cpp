// The form's observer (the view) hears of every change of a control, and of
// nothing when a write changes nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness.h"

namespace {

using tktest::Harness;
using tktest::Window;
using toolkit::Change;

// The defaulted comparison lets whole lists of Heard be compared at once, so a missing, extra or
// reordered change fails a case.
struct Heard {
    std::string control;
    Change change;
    bool operator==(const Heard&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a mismatch; the change
// shows as its number.
void PrintTo(const Heard& h, std::ostream* os) {
    *os << h.control << ":" << static_cast<int>(h.change);
}

class Recorder : public toolkit::ControlObserver {
public:
    std::vector<Heard> heard;
    void controlChanged(toolkit::TControl& control, Change change) override {
        // Name and change are stored by value, in the order of the calls.
        heard.push_back({control.Name(), change});
    }
};

TEST(Observer, HearsEachChangeAndNoUnchangedWrite) {
    struct Case {
        const char* name;
        std::function<void(Window&)> act;
        std::vector<Heard> heard;
    };
    const Case cases[] = {
        {"edit text", [](Window& w) { w.edit.SetText("x"); }, {{"edit", Change::Text}}},
        {"same edit text", [](Window& w) { w.edit.SetText("ab"); }, {}},
        {"combo text by code", [](Window& w) { w.combo.SetText("1"); }, {{"combo", Change::Text}}},
        {"enabled", [](Window& w) { w.edit.SetEnabled(false); }, {{"edit", Change::Enabled}}},
        {"same enabled state", [](Window& w) { w.edit.SetEnabled(true); }, {}},
        {"check box",
         [](Window& w) { w.boxCheck.SetChecked(true); },
         {{"boxCheck", Change::Checked}}},
        {"radio buttons",
         [](Window& w) { w.radio2.SetChecked(true); },
         {{"radio1", Change::Checked}, {"radio2", Change::Checked}}},
        {"page",
         [](Window& w) { w.pages.SetActivePage(&w.page2); },
         {{"pages", Change::ActivePage}}},
        {"cells", [](Window& w) { w.grid.SetRowCommaText(1, "a,b,c"); }, {{"grid", Change::Cells}}},
        {"cells from fields",
         [](Window& w) {
             w.grid.SetRowCells(1, {"a", "b", "c"});
         },
         {{"grid", Change::Cells}}},
        {"rows written in an update, heard once at its end",
         [](Window& w) {
             const toolkit::GridUpdate update(w.grid);
             w.grid.SetRowCells(1, {"a", "b", "c"});
             w.grid.SetRowCommaText(2, "a,b,c");
             w.grid.SetCells(0, 3, "a");
             w.grid.ClearRow(4);
         },
         {{"grid", Change::Cells}}},
        {"nested updates, heard at the outer end",
         [](Window& w) {
             const toolkit::GridUpdate outer(w.grid);
             {
                 const toolkit::GridUpdate inner(w.grid);
                 w.grid.SetRowCells(1, {"a"});
             }
             w.grid.SetRowCells(2, {"b"});
         },
         {{"grid", Change::Cells}}},
        {"update without writes", [](Window& w) { const toolkit::GridUpdate update(w.grid); }, {}},
        {"row count", [](Window& w) { w.grid.SetRowCount(7); }, {{"grid", Change::RowCount}}},
        {"same row count", [](Window& w) { w.grid.SetRowCount(5); }, {}},
        {"current cell",
         [](Window& w) { w.grid.userMouseDown(1, 2); },
         {{"grid", Change::CurrentCell}}},
        {"refused cell",
         [](Window& w) {
             w.grid.OnSelectCell = [](toolkit::TObject*, int, int, bool& can) { can = false; };
             w.grid.userMouseDown(1, 2);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Window w(h.app);
        w.edit.SetText("ab");
        w.radio1.SetChecked(true);
        w.grid.SetRowCount(5);
        w.open();
        Recorder recorder;
        w.setObserver(&recorder);
        c.act(w);
        EXPECT_EQ(recorder.heard, c.heard);
    }
}

}  // namespace
