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

// A tab sheet fills its page control; its place is not part of the description.
constexpr int unplaced = -2;
// TabOrder of a control that takes no focus.
constexpr int none = -1;

struct Described {
    const char* name;
    ControlKind kind;
    const char* parent;
    const char* text;  // the caption, or the text of an edit or combo box
    int left, top, width, height, tabOrder;
};

// clang-format off
const Described description[] = {
    {"LabelQuartz", ControlKind::Label, "Form1", "Quartz frequency:", 8, 8, 84, 13, none},
    {"EditQuartz", ControlKind::Edit, "Form1", "11.0592", 96, 5, 57, 21, 1},
    {"LabelMHz", ControlKind::Label, "Form1", "MHz", 160, 8, 22, 13, none},
    {"LabelCommon", ControlKind::Label, "Form1", "Common values:", 8, 32, 78, 13, none},
    {"ComboCommon", ControlKind::ComboBox, "Form1", "", 96, 29, 81, 21, 2},
    {"PageControl1", ControlKind::PageControl, "Form1", "", 0, 56, 226, 345, 0},

    {"TabSheet1", ControlKind::TabSheet, "PageControl1", "Calculate Baud rate", unplaced, 0, 0, 0, none},
    {"GroupBox1", ControlKind::GroupBox, "TabSheet1", "Mode", 60, 24, 89, 73, 0},
    {"RadioButtonBaudMode0", ControlKind::RadioButton, "GroupBox1", "Mode 0", 8, 16, 57, 17, 0},
    {"RadioButtonBaudMode1", ControlKind::RadioButton, "GroupBox1", "Mode 1 / 3", 8, 32, 73, 17, 1},
    {"RadioButtonBaudMode2", ControlKind::RadioButton, "GroupBox1", "Mode 2", 8, 48, 57, 17, 2},
    {"GroupBox2", ControlKind::GroupBox, "TabSheet1", "Parameters", 40, 112, 129, 65, 1},
    {"LabelBaudTLTH", ControlKind::Label, "GroupBox2", "TL1/TH1:", 8, 20, 48, 13, none},
    {"CheckBoxBaudSMOD", ControlKind::CheckBox, "GroupBox2", "SMOD", 40, 40, 57, 17, 0},
    {"EditBaudTLTH", ControlKind::Edit, "GroupBox2", "255", 61, 16, 57, 21, 1},
    {"GroupBox3", ControlKind::GroupBox, "TabSheet1", "Baud rate", 48, 200, 113, 65, 2},
    {"EditBaudBaudrate", ControlKind::Edit, "GroupBox3", "", 24, 24, 65, 21, 0},

    {"TabSheet2", ControlKind::TabSheet, "PageControl1", "Calculate parameters", unplaced, 0, 0, 0, none},
    {"LabelDesiredBaud", ControlKind::Label, "TabSheet2", "Desired Baud rate:", 32, 8, 88, 13, none},
    {"EditDesiredBaud", ControlKind::Edit, "TabSheet2", "9600", 128, 5, 49, 21, 0},
    {"GroupBoxParamMode0", ControlKind::GroupBox, "TabSheet2", "Mode 0", 16, 32, 185, 60, 1},
    {"Label1", ControlKind::Label, "GroupBoxParamMode0", "Reached Baud rate:", 8, 16, 96, 13, none},
    {"Label2", ControlKind::Label, "GroupBoxParamMode0", "Deviation:", 56, 35, 48, 13, none},
    {"EditParmMode0ReachedBaud", ControlKind::Edit, "GroupBoxParamMode0", "", 112, 13, 65, 21, 0},
    {"EditParmMode0Deviation", ControlKind::Edit, "GroupBoxParamMode0", "", 112, 32, 65, 21, 1},
    {"GroupBoxParamMode1", ControlKind::GroupBox, "TabSheet2", "Modes 1 && 3", 16, 96, 185, 105, 2},
    {"Label3", ControlKind::Label, "GroupBoxParamMode1", "TL1/TH1:", 56, 40, 48, 13, none},
    {"Label4", ControlKind::Label, "GroupBoxParamMode1", "Reached Baud rate:", 8, 59, 96, 13, none},
    {"Label5", ControlKind::Label, "GroupBoxParamMode1", "Deviation:", 56, 78, 48, 13, none},
    {"EditParmMode1TLTH", ControlKind::Edit, "GroupBoxParamMode1", "", 112, 35, 65, 21, 0},
    {"EditParmMode1ReachedBaud", ControlKind::Edit, "GroupBoxParamMode1", "", 112, 54, 65, 21, 1},
    {"EditParmMode1Deviation", ControlKind::Edit, "GroupBoxParamMode1", "", 112, 73, 65, 21, 2},
    {"CheckBoxParmMode1SMOD", ControlKind::CheckBox, "GroupBoxParamMode1", "SMOD", 120, 14, 57, 17, 3},
    {"GroupBoxParamMode2", ControlKind::GroupBox, "TabSheet2", "Mode 2", 16, 208, 185, 84, 3},
    {"Label6", ControlKind::Label, "GroupBoxParamMode2", "Reached Baud rate:", 8, 40, 96, 13, none},
    {"Label7", ControlKind::Label, "GroupBoxParamMode2", "Deviation:", 56, 59, 48, 13, none},
    {"CheckBoxParmMode2SMOD", ControlKind::CheckBox, "GroupBoxParamMode2", "SMOD", 120, 14, 57, 17, 0},
    {"EditParmMode2ReachedBaud", ControlKind::Edit, "GroupBoxParamMode2", "", 112, 35, 65, 21, 1},
    {"EditParmMode2Deviation", ControlKind::Edit, "GroupBoxParamMode2", "", 112, 54, 65, 21, 2},

    {"TabSheetCalcQuartz", ControlKind::TabSheet, "PageControl1", "Calculate Quartz frequency", unplaced, 0, 0, 0, none},
    {"Label8", ControlKind::Label, "TabSheetCalcQuartz", "Desired Baud rate:", 24, 6, 88, 13, none},
    {"EditQuartzDesiredBaud", ControlKind::Edit, "TabSheetCalcQuartz", "9600", 120, 2, 65, 21, 0},
    {"GroupBoxQuartzMode0", ControlKind::GroupBox, "TabSheetCalcQuartz", "Mode 0", 4, 40, 209, 41, 1},
    {"Label9", ControlKind::Label, "GroupBoxQuartzMode0", "Quartz frequency:", 8, 16, 84, 13, none},
    {"EditQuartzMode0Freq", ControlKind::Edit, "GroupBoxQuartzMode0", "", 102, 13, 73, 21, 0},
    {"Label10", ControlKind::Label, "GroupBoxQuartzMode0", "MHz", 180, 16, 22, 13, none},
    {"GroupBoxQuartzMode2", ControlKind::GroupBox, "TabSheetCalcQuartz", "Mode 2", 4, 216, 209, 76, 2},
    {"Label11", ControlKind::Label, "GroupBoxQuartzMode2", "Quartz frequency:", 112, 10, 84, 13, none},
    {"LabelSMOD0", ControlKind::Label, "GroupBoxQuartzMode2", "SMOD = 0", 24, 30, 50, 13, none},
    {"EditQuartzMode2SMOD0", ControlKind::Edit, "GroupBoxQuartzMode2", "", 102, 27, 73, 21, 0},
    {"Label12", ControlKind::Label, "GroupBoxQuartzMode2", "MHz", 180, 30, 22, 13, none},
    {"LabelSMOD1", ControlKind::Label, "GroupBoxQuartzMode2", "SMOD = 1", 24, 52, 50, 13, none},
    {"EditQuartzMode2SMOD1", ControlKind::Edit, "GroupBoxQuartzMode2", "", 102, 48, 73, 21, 1},
    {"Label13", ControlKind::Label, "GroupBoxQuartzMode2", "MHz", 180, 52, 22, 13, none},
    {"GroupBoxQuartzMode1", ControlKind::GroupBox, "TabSheetCalcQuartz", "Modes 1 && 3", 4, 84, 209, 129, 3},
    {"StringGridQuartzMode1", ControlKind::StringGrid, "GroupBoxQuartzMode1", "", 8, 16, 193, 105, 0},
};
// clang-format on

std::string shownText(const toolkit::TControl& c) {
    if (c.kind() == ControlKind::Edit || c.kind() == ControlKind::ComboBox)
        return toolkit::controlCast<toolkit::TTextControl>(c).Text();
    return c.Caption;
}

TEST(FormDescription, TheWindowItself) {
    Built b;
    EXPECT_EQ(b.form.Name(), "Form1");
    EXPECT_EQ(b.form.Caption, "Tavolin");
    EXPECT_EQ(b.form.ClientWidth, 226);
    EXPECT_EQ(b.form.ClientHeight, 402);
    // The design the places hold for, which the views scale from.
    EXPECT_EQ(b.form.PixelsPerInch, 96);
    EXPECT_EQ(b.form.Font.Height, -11);
    EXPECT_EQ(b.form.TextHeight, 13);
    EXPECT_TRUE(b.form.Loading());
    EXPECT_FALSE(b.form.Showing());
}

TEST(FormDescription, EveryControlWithItsKindParentTextPlaceAndTabOrder) {
    Built b;
    std::set<std::string> described;
    for (const Described& d : description) {
        SCOPED_TRACE(d.name);
        described.insert(d.name);
        const toolkit::TControl* c = b.form.findControl(d.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind(), d.kind);
        ASSERT_NE(c->Parent(), nullptr);
        EXPECT_EQ(c->Parent()->Name(), d.parent);
        EXPECT_EQ(shownText(*c), d.text);
        EXPECT_EQ(c->TabOrder, d.tabOrder);
        EXPECT_TRUE(c->Enabled());
        if (d.left == unplaced) continue;
        EXPECT_EQ(c->Left, d.left);
        EXPECT_EQ(c->Top, d.top);
        EXPECT_EQ(c->Width, d.width);
        EXPECT_EQ(c->Height, d.height);
    }
    // No control beyond the described ones.
    std::set<std::string> built;
    for (const toolkit::TControl* c : b.form.controls())
        built.insert(c->Name());
    EXPECT_EQ(built, described);
}

TEST(FormDescription, TabOrderWithinEachParent) {
    Built b;
    std::map<std::string, std::vector<std::pair<int, std::string>>> byParent;
    for (const toolkit::TControl* c : b.form.controls())
        if (c->TabOrder >= 0) byParent[c->Parent()->Name()].push_back({c->TabOrder, c->Name()});
    std::map<std::string, std::vector<std::string>> order;
    for (auto& [parent, entries] : byParent) {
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
    EXPECT_EQ(order["GroupBox2"], (std::vector<std::string>{"CheckBoxBaudSMOD", "EditBaudTLTH"}));
    EXPECT_EQ(order["GroupBoxParamMode2"],
              (std::vector<std::string>{"CheckBoxParmMode2SMOD", "EditParmMode2ReachedBaud",
                                        "EditParmMode2Deviation"}));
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
    EXPECT_TRUE(b.form.RadioButtonBaudMode1.TabStop());
    EXPECT_FALSE(b.form.RadioButtonBaudMode0.TabStop());
    EXPECT_FALSE(b.form.CheckBoxBaudSMOD.Checked());
    EXPECT_FALSE(b.form.CheckBoxParmMode1SMOD.Checked());
    EXPECT_FALSE(b.form.CheckBoxParmMode2SMOD.Checked());
}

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
