// What assistive tools read for each kind of control and for the rows of a
// grid, the same in every view.

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "toolkit/field_names.h"

namespace {

// A group of a check box, a radio button and a labelled edit box with its
// unit, a page control without a caption, and a grid with one fixed column.
class Named : public toolkit::TForm {
public:
    explicit Named(toolkit::Application& app) : TForm(app, "Named") {
        Caption = "Window";
        group.Caption = "Modes 1 && 3:";
        check.Caption = "&SMOD";
        radio.Caption = "Mode &1 / 3";
        label.Caption = "Reached rate:";
        label.FocusControl = &edit;
        unit.Caption = "baud";
        unit.FocusControl = &edit;
        sheet.Caption = "Calculate";
        grid.ColCount = 3;
        grid.FixedCols = 1;
        grid.SetRowCount(3);
        grid.SetCells(0, 2, " 255 ");
        EndLoading();
    }

    toolkit::TGroupBox group{*this, "group"};
    toolkit::TCheckBox check{group, "check"};
    toolkit::TRadioButton radio{group, "radio"};
    toolkit::TLabel label{group, "label"};
    toolkit::TEdit edit{group, "edit"};
    toolkit::TLabel unit{group, "unit"};
    toolkit::TPageControl pages{*this, "pages"};
    toolkit::TTabSheet sheet{pages, "sheet"};
    toolkit::TStringGrid grid{sheet, "grid"};
};

TEST(FieldNames, EveryKindHasTheNameAssistiveToolsRead) {
    tktest::Harness h;
    Named w(h.app);
    struct Case {
        const toolkit::TControl* control;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {&w.edit, "Modes 1 & 3 Reached rate", "baud"},
        {&w.check, "Modes 1 & 3 SMOD", ""},
        {&w.radio, "Mode 1 / 3", ""},
        {&w.group, "Modes 1 & 3", ""},
        {&w.label, "Reached rate", ""},
        {&w.pages, "Pages", ""},
        {&w.sheet, "Calculate", ""},
        {&w.grid, "", ""},
        {&w, "Window", ""},
    };
    for (const Case& c : cases) {
        const toolkit::FieldName name = toolkit::fieldName(*c.control);
        EXPECT_EQ(name.name, c.name) << c.control->Name();
        EXPECT_EQ(name.description, c.description) << c.control->Name();
    }
    EXPECT_EQ(toolkit::fieldName(w.edit).label, &w.label);
    w.pages.Caption = "Steps";
    EXPECT_EQ(toolkit::fieldName(w.pages).name, "Steps");
}

TEST(FieldNames, ARowIsNamedByItsFixedColumnsOrItsNumber) {
    tktest::Harness h;
    Named w(h.app);
    EXPECT_EQ(toolkit::rowName(w.grid, 2), "255");
    w.grid.FixedCols = 0;
    EXPECT_EQ(toolkit::rowName(w.grid, 1), "1");
    EXPECT_EQ(toolkit::rowName(w.grid, 2), "2");
}

}  // namespace
