// The window as its description builds it, before any handler runs: what the
// user sees of every control, the tab order, the list and the grid.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "form/form1.h"

namespace {

using toolkit::ControlKind;

struct Built {
    toolkit::Application app;
    form::TForm1 form{app, numbers::Separators{'.', ','}};
};

bool isLabel(const toolkit::TControl& c) {
    return c.kind() == ControlKind::Label;
}
bool isField(const toolkit::TControl& c) {
    return c.kind() == ControlKind::Edit || c.kind() == ControlKind::ComboBox;
}

std::string shownText(const toolkit::TControl& c) {
    if (isField(c)) return toolkit::controlCast<toolkit::TTextControl>(c).Text();
    return c.Caption;
}

// A tab sheet fills its page control and has no place of its own.
bool isPlaced(const toolkit::TControl& c) {
    return c.kind() != ControlKind::TabSheet;
}

// The room a control's children are placed in: a tab sheet's is that of its
// page control, the window's its client area.
std::pair<int, int> room(const toolkit::TControl& parent) {
    if (parent.kind() == ControlKind::Form) {
        const auto& form = toolkit::controlCast<toolkit::TForm>(parent);
        return {form.ClientWidth, form.ClientHeight};
    }
    if (parent.kind() == ControlKind::TabSheet) return room(*parent.Parent());
    return {parent.Width, parent.Height};
}

TEST(FormDescription, TheWindowItself) {
    Built b;
    EXPECT_EQ(b.form.Name(), "Form1");
    EXPECT_EQ(b.form.Caption, "Tavolin");
    // As wide as PageControl1 (226), which begins at 56 and is 345 high, so it ends at 401, one
    // pixel above the bottom of the client area.
    EXPECT_EQ(b.form.ClientWidth, 226);
    EXPECT_EQ(b.form.ClientHeight, 402);
    // The design the places hold for, which the views scale from.
    EXPECT_EQ(b.form.PixelsPerInch, 96);
    EXPECT_EQ(b.form.Font.Height, -11);
    // The same 13 as the height of each label in the table.
    EXPECT_EQ(b.form.TextHeight, 13);
    // Construction alone leaves the form loading and hidden. A start-up step moved into the
    // constructor could show up here, or as text in the result edits that the table expects empty.
    EXPECT_TRUE(b.form.Loading());
    EXPECT_FALSE(b.form.Showing());
}

TEST(FormDescription, NamesAreUniqueAndEachFindsItsControl) {
    Built b;
    std::set<std::string> names;
    for (const toolkit::TControl* c : b.form.controls()) {
        SCOPED_TRACE(c->Name());
        EXPECT_FALSE(c->Name().empty());
        EXPECT_TRUE(names.insert(c->Name()).second) << "a second control of this name";
        EXPECT_EQ(b.form.findControl(c->Name()), c);
        EXPECT_TRUE(c->Enabled());
    }
}

TEST(FormDescription, EveryControlLiesInsideItsParent) {
    Built b;
    for (const toolkit::TControl* c : b.form.controls()) {
        if (!isPlaced(*c)) continue;
        SCOPED_TRACE(c->Name());
        const auto [width, height] = room(*c->Parent());
        EXPECT_GT(c->Width, 0);
        EXPECT_GT(c->Height, 0);
        EXPECT_GE(c->Left, 0);
        EXPECT_GE(c->Top, 0);
        EXPECT_LE(c->Left + c->Width, width);
        EXPECT_LE(c->Top + c->Height, height);
    }
}

TEST(FormDescription, ControlsThatTakeTheFocusHaveATabOrderAndOnlyThey) {
    Built b;
    for (const toolkit::TControl* c : b.form.controls()) {
        SCOPED_TRACE(c->Name());
        const bool takesFocus = !isLabel(*c) && c->kind() != ControlKind::TabSheet;
        EXPECT_EQ(c->TabOrder >= 0, takesFocus);
        if (!takesFocus) {
            EXPECT_EQ(c->TabOrder, -1);
        }
    }
}

TEST(FormDescription, ALabelDescribesAFieldBesideItOnItsLine) {
    Built b;
    std::set<std::string> headings;
    std::set<const toolkit::TControl*> described;
    for (const toolkit::TControl* c : b.form.controls()) {
        if (!isLabel(*c)) continue;
        SCOPED_TRACE(c->Name());
        EXPECT_FALSE(c->Caption.empty());
        const toolkit::TControl* field = toolkit::controlCast<toolkit::TLabel>(*c).FocusControl;
        if (field == nullptr) {
            headings.insert(c->Name());
            continue;
        }
        described.insert(field);
        EXPECT_TRUE(isField(*field)) << field->Name();
        EXPECT_EQ(field->Parent(), c->Parent()) << field->Name();
        // In front of the field or after it (a unit), on the same line.
        EXPECT_TRUE(c->Left + c->Width <= field->Left || field->Left + field->Width <= c->Left);
        EXPECT_TRUE(c->Top < field->Top + field->Height && field->Top < c->Top + c->Height);
    }
    EXPECT_EQ(headings, std::set<std::string>{"Label11"});
    // Every field the user types into is named by a label.
    for (const toolkit::TControl* c : b.form.controls()) {
        const bool input =
            c->kind() == ControlKind::ComboBox ||
            (c->kind() == ControlKind::Edit && !toolkit::controlCast<toolkit::TEdit>(*c).ReadOnly);
        if (input) {
            EXPECT_EQ(described.count(c), 1u) << c->Name();
        }
    }
}

TEST(FormDescription, WhatTheFieldsAndTabsShowAtStart) {
    Built b;
    const std::map<std::string, std::string> shown = {
        {"EditQuartz", "11.0592"},
        {"ComboCommon", ""},
        {"EditBaudTLTH", "255"},
        {"EditDesiredBaud", "9600"},
        {"EditQuartzDesiredBaud", "9600"},
        {"TabSheet1", "Calculate Baud rate"},
        {"TabSheet2", "Calculate parameters"},
        {"TabSheetCalcQuartz", "Calculate Quartz frequency"},
    };
    for (const auto& [name, text] : shown) {
        const toolkit::TControl* c = b.form.findControl(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(shownText(*c), text) << name;
    }
    // The results are empty until a recalculation fills them.
    for (const toolkit::TControl* c : b.form.controls()) {
        if (c->kind() == ControlKind::Edit && toolkit::controlCast<toolkit::TEdit>(*c).ReadOnly) {
            EXPECT_EQ(shownText(*c), "") << c->Name();
        }
    }
}

// Collects the controls that take focus under their parent's name, sorts each group by tab order
// and checks the numbering. The numbering is checked for each parent; the names are then spelled
// out for a few of them.
TEST(FormDescription, TabOrderWithinEachParent) {
    Built b;
    std::map<std::string, std::vector<std::pair<int, std::string>>> byParent;
    // Labels and tab sheets have -1 and drop out here; counted in, they would break the numbering
    // from 0.
    for (const toolkit::TControl* c : b.form.controls())
        if (c->TabOrder >= 0) byParent[c->Parent()->Name()].push_back({c->TabOrder, c->Name()});
    std::map<std::string, std::vector<std::string>> order;
    for (auto& [parent, entries] : byParent) {
        // Pairs compare by number first and by name second, so even a repeated number gives a
        // fixed sequence. After sorting, the position is the expected number: orders 0, 2 fail at
        // position 1 as a gap, and 0, 0 fail there as a repeat.
        std::sort(entries.begin(), entries.end());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Tab orders of one parent run 0, 1, 2, ... without a gap or a repeat.
            EXPECT_EQ(entries[i].first, static_cast<int>(i)) << parent << ": " << entries[i].second;
            order[parent].push_back(entries[i].second);
        }
    }
    // The orders that differ from the places on the screen.
    EXPECT_EQ(order["Form1"],
              (std::vector<std::string>{"PageControl1", "EditQuartz", "ComboCommon"}));
    // The check box comes first although it lies lower, at 40 against 16 for the edit box.
    EXPECT_EQ(order["GroupBox2"], (std::vector<std::string>{"CheckBoxBaudSMOD", "EditBaudTLTH"}));
    // The check box leads here with 0, while its counterpart in GroupBoxParamMode1 comes last with
    // 3.
    EXPECT_EQ(order["GroupBoxParamMode2"],
              (std::vector<std::string>{"CheckBoxParmMode2SMOD", "EditParmMode2ReachedBaud",
                                        "EditParmMode2Deviation"}));
    // The Mode 2 box at 216 comes before the box for modes 1 and 3 at 84, so Tab goes down and
    // then back up.
    EXPECT_EQ(order["TabSheetCalcQuartz"],
              (std::vector<std::string>{"EditQuartzDesiredBaud", "GroupBoxQuartzMode0",
                                        "GroupBoxQuartzMode2", "GroupBoxQuartzMode1"}));
}

TEST(FormDescription, ResultFieldsAreTheReadOnlyEditBoxes) {
    Built b;
    const std::set<std::string> results = {
        "EditBaudBaudrate",         "EditParmMode0ReachedBaud", "EditParmMode0Deviation",
        "EditParmMode1TLTH",        "EditParmMode1ReachedBaud", "EditParmMode1Deviation",
        "EditParmMode2ReachedBaud", "EditParmMode2Deviation",   "EditQuartzMode0Freq",
        "EditQuartzMode2SMOD0",     "EditQuartzMode2SMOD1",
    };
    for (const toolkit::TControl* c : b.form.controls()) {
        if (c->kind() != ControlKind::Edit) continue;
        SCOPED_TRACE(c->Name());
        EXPECT_EQ(toolkit::controlCast<toolkit::TEdit>(*c).ReadOnly, results.count(c->Name()) == 1);
    }
}

TEST(FormDescription, ChecksAtStart) {
    Built b;
    EXPECT_FALSE(b.form.RadioButtonBaudMode0.Checked());
    EXPECT_TRUE(b.form.RadioButtonBaudMode1.Checked());
    EXPECT_FALSE(b.form.RadioButtonBaudMode2.Checked());
    // The tab stop goes with the checked button: Tab enters the group at mode 1 / 3, although mode
    // 0 has the lower tab order.
    EXPECT_TRUE(b.form.RadioButtonBaudMode1.TabStop());
    EXPECT_FALSE(b.form.RadioButtonBaudMode0.TabStop());
    EXPECT_FALSE(b.form.CheckBoxBaudSMOD.Checked());
    EXPECT_FALSE(b.form.CheckBoxParmMode1SMOD.Checked());
    EXPECT_FALSE(b.form.CheckBoxParmMode2SMOD.Checked());
}

// Entries are compared as text and in sequence, so "2.50" for "2.5" would fail. The list is not
// strictly ascending: "24.576" stands before "24". Its last entry is a note in parentheses, not a
// number.
TEST(FormDescription, CommonQuartzValuesInTheirOrderNoneSelected) {
    Built b;
    const std::vector<std::string> expected = {
        "0.032768", "1",       "2",        "2.048",   "2.097152", "2.4576",
        "2.5",      "2.98295", "3",        "3.072",   "3.2768",   "3.579545",
        "3.686411", "3.93216", "4",        "4.096",   "4.194304", "4.194812",
        "4.433619", "4.9152",  "5",        "5.0688",  "5.12",     "5.185",
        "5.2",      "5.9904",  "6",        "6.144",   "6.4",      "6.5536",
        "7.3728",   "8",       "8.867238", "9.216",   "9.8304",   "10",
        "10.24",    "10.7",    "11",       "11.0592", "12",       "12.288",
        "12.75",    "14",      "14.318",   "15",      "16",       "18",
        "18.432",   "20",      "22",       "22.118",  "24.576",   "24",
        "27",       "32",      "36",       "48",      "100",      "(Tarnwick 04/2002)",
    };
    const toolkit::TComboBox& combo = b.form.ComboCommon;
    EXPECT_EQ(combo.Items, expected);
    // No entry is preselected, not even "11.0592", which is both in the list and the initial text
    // of EditQuartz.
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
    EXPECT_EQ(combo.DropDownCount, 8);
}

TEST(FormDescription, PagesAndTheCandidateGrid) {
    Built b;
    const form::TForm1& f = b.form;
    EXPECT_EQ(f.PageControl1.pages(),
              (std::vector<toolkit::TTabSheet*>{&b.form.TabSheet1, &b.form.TabSheet2,
                                                &b.form.TabSheetCalcQuartz}));
    EXPECT_EQ(f.PageControl1.ActivePage(), &f.TabSheetCalcQuartz);
    EXPECT_TRUE(f.PageControl1.MultiLine);

    const toolkit::TStringGrid& grid = f.StringGridQuartzMode1;
    EXPECT_EQ(grid.ColCount, 3);
    EXPECT_EQ(grid.FixedRows, 1);
    EXPECT_EQ(grid.FixedCols, 0);
    EXPECT_EQ(grid.ColWidths, (std::vector<int>{50, 37, 86}));
    EXPECT_EQ(grid.DefaultRowHeight, 16);
    EXPECT_EQ(grid.RowCount(), 513);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.Row(), 1);
    for (int row = 0; row < 513; ++row)
        ASSERT_EQ(grid.RowText(row), "\r\n\r\n\r\n") << row;
}

}  // namespace
