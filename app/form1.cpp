/*
 * Sets up a calculator window for quartz frequencies and Baud rates, and answers changes to its
 * frequency input. The constructor first gives the controls their texts, places and start state,
 * then binds their events to the form's own methods. The first results come from the create event,
 * which recalculates the parameter and Baud rate pages; an edit of the frequency runs the same two
 * calculations. A pick from the list of common values takes that path too: it rewrites the
 * frequency text, and the change event of that field does the rest.
 */
#include "app/form1.h"

#include <initializer_list>

#include "numbers/faults.h"
#include "numbers/readings.h"

namespace {

// Left and top count from the container a control sits in, so the numbers start afresh in each
// group box: RadioButtonBaudMode0 at 8, 16 lies inside GroupBox1, itself at 60, 24. Tab orders
// restart at 0 in the same way. Labels are placed without one and get -1.
void place(toolkit::TControl& control, int left, int top, int width, int height,
           int tabOrder = -1) {
    control.Left = left;
    control.Top = top;
    control.Width = width;
    control.Height = height;
    control.TabOrder = tabOrder;
}

// The order matters beyond the look of the list: BM_PickCommonValue picks by position, counted
// from 0, and uses 39 for "11.0592" and 40 for "12", so an entry added or removed before them
// shifts both. The entries are texts because a pick is copied into the input as written. The last
// one is a note, not a frequency, and ComboCommonChange has to pass over it.
constexpr std::initializer_list<const char*> commonQuartzValues = {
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

}  // namespace

// separators_ is set before the body runs, so it is in place before any handler is bound.
TForm1::TForm1(toolkit::Application& application, numbers::Separators separators)
    : TForm(application, "Form1"), separators_(separators) {
    LoadDescription();
    BindHandlers();
}

// Captions, texts, places, sizes and tab order, as the window is laid out at
// 96 dpi for a text height of 13 pixels. Values come before handlers, so
// nothing runs while the window is built.
void TForm1::LoadDescription() {
    Caption = "Tavolin";
    ClientWidth = 226;
    ClientHeight = 402;

    LabelQuartz.Caption = "Quartz frequency:";
    place(LabelQuartz, 8, 8, 84, 13);
    // BM_PickCommonValue starts from this text: its first pick is "12", so that pick changes the
    // field too.
    EditQuartz.SetText("11.0592");
    place(EditQuartz, 96, 5, 57, 21, 1);
    LabelMHz.Caption = "MHz";
    place(LabelMHz, 160, 8, 22, 13);
    LabelCommon.Caption = "Common values:";
    place(LabelCommon, 8, 32, 78, 13);
    place(ComboCommon, 96, 29, 81, 21, 2);
    ComboCommon.DropDownCount = 8;
    ComboCommon.Items.assign(commonQuartzValues.begin(), commonQuartzValues.end());
    // Top 56 plus height 345 ends at 401, one pixel inside ClientHeight 402, and the width takes
    // up all of ClientWidth 226. Nothing derives one from the other, so a new window size has to
    // be carried over here by hand.
    place(PageControl1, 0, 56, 226, 345, 0);
    PageControl1.MultiLine = true;

    TabSheet1.Caption = "Calculate Baud rate";
    GroupBox1.Caption = "Mode";
    place(GroupBox1, 60, 24, 89, 73, 0);
    RadioButtonBaudMode0.Caption = "Mode 0";
    place(RadioButtonBaudMode0, 8, 16, 57, 17, 0);
    RadioButtonBaudMode1.Caption = "Mode 1 / 3";
    place(RadioButtonBaudMode1, 8, 32, 73, 17, 1);
    RadioButtonBaudMode1.SetChecked(true);
    RadioButtonBaudMode2.Caption = "Mode 2";
    place(RadioButtonBaudMode2, 8, 48, 57, 17, 2);
    GroupBox2.Caption = "Parameters";
    place(GroupBox2, 40, 112, 129, 65, 1);
    LabelBaudTLTH.Caption = "TL1/TH1:";
    place(LabelBaudTLTH, 8, 20, 48, 13);
    CheckBoxBaudSMOD.Caption = "SMOD";
    place(CheckBoxBaudSMOD, 40, 40, 57, 17, 0);
    EditBaudTLTH.SetText("255");
    // Tab reaches the SMOD box first and then this field, although the field stands above it: tab
    // order follows the last argument, not the position.
    place(EditBaudTLTH, 61, 16, 57, 21, 1);
    GroupBox3.Caption = "Baud rate";
    place(GroupBox3, 48, 200, 113, 65, 2);
    place(EditBaudBaudrate, 24, 24, 65, 21, 0);
    EditBaudBaudrate.ReadOnly = true;

    TabSheet2.Caption = "Calculate parameters";
    LabelDesiredBaud.Caption = "Desired Baud rate:";
    place(LabelDesiredBaud, 32, 8, 88, 13);
    // Has to end in 0: BM_KeystrokeDesiredBaudParameters deletes the last character and types 0
    // back, which restores the text only then.
    EditDesiredBaud.SetText("9600");
    place(EditDesiredBaud, 128, 5, 49, 21, 0);
    GroupBoxParamMode0.Caption = "Mode 0";
    place(GroupBoxParamMode0, 16, 32, 185, 60, 1);
    Label1.Caption = "Reached Baud rate:";
    place(Label1, 8, 16, 96, 13);
    Label2.Caption = "Deviation:";
    place(Label2, 56, 35, 48, 13);
    place(EditParmMode0ReachedBaud, 112, 13, 65, 21, 0);
    place(EditParmMode0Deviation, 112, 32, 65, 21, 1);
    // The doubled ampersand shows as one; a single one would mark the next character as a shortcut
    // key.
    GroupBoxParamMode1.Caption = "Modes 1 && 3";
    place(GroupBoxParamMode1, 16, 96, 185, 105, 2);
    Label3.Caption = "TL1/TH1:";
    place(Label3, 56, 40, 48, 13);
    Label4.Caption = "Reached Baud rate:";
    place(Label4, 8, 59, 96, 13);
    Label5.Caption = "Deviation:";
    place(Label5, 56, 78, 48, 13);
    place(EditParmMode1TLTH, 112, 35, 65, 21, 0);
    place(EditParmMode1ReachedBaud, 112, 54, 65, 21, 1);
    place(EditParmMode1Deviation, 112, 73, 65, 21, 2);
    CheckBoxParmMode1SMOD.Caption = "SMOD";
    place(CheckBoxParmMode1SMOD, 120, 14, 57, 17, 3);
    GroupBoxParamMode2.Caption = "Mode 2";
    place(GroupBoxParamMode2, 16, 208, 185, 84, 3);
    Label6.Caption = "Reached Baud rate:";
    place(Label6, 8, 40, 96, 13);
    Label7.Caption = "Deviation:";
    place(Label7, 56, 59, 48, 13);
    CheckBoxParmMode2SMOD.Caption = "SMOD";
    place(CheckBoxParmMode2SMOD, 120, 14, 57, 17, 0);
    place(EditParmMode2ReachedBaud, 112, 35, 65, 21, 1);
    place(EditParmMode2Deviation, 112, 54, 65, 21, 2);
    // parameterResults() hands out pointers, so the loop changes the controls themselves, and a
    // field added to that list becomes read-only here without a line of its own.
    for (toolkit::TEdit* result : parameterResults())
        result->ReadOnly = true;

    TabSheetCalcQuartz.Caption = "Calculate Quartz frequency";
    Label8.Caption = "Desired Baud rate:";
    place(Label8, 24, 6, 88, 13);
    EditQuartzDesiredBaud.SetText("9600");
    place(EditQuartzDesiredBaud, 120, 2, 65, 21, 0);
    GroupBoxQuartzMode0.Caption = "Mode 0";
    place(GroupBoxQuartzMode0, 4, 40, 209, 41, 1);
    Label9.Caption = "Quartz frequency:";
    place(Label9, 8, 16, 84, 13);
    place(EditQuartzMode0Freq, 102, 13, 73, 21, 0);
    EditQuartzMode0Freq.ReadOnly = true;
    Label10.Caption = "MHz";
    place(Label10, 180, 16, 22, 13);
    GroupBoxQuartzMode2.Caption = "Mode 2";
    // Tab order 2 puts this box before the one for modes 1 and 3, which has 3 but stands higher
    // up, at top 84 against 216.
    place(GroupBoxQuartzMode2, 4, 216, 209, 76, 2);
    Label11.Caption = "Quartz frequency:";
    place(Label11, 112, 10, 84, 13);
    LabelSMOD0.Caption = "SMOD = 0";
    // This page shows the frequencies for both SMOD settings side by side, so it needs no SMOD
    // check box as the other two pages do.
    place(LabelSMOD0, 24, 30, 50, 13);
    place(EditQuartzMode2SMOD0, 102, 27, 73, 21, 0);
    EditQuartzMode2SMOD0.ReadOnly = true;
    Label12.Caption = "MHz";
    place(Label12, 180, 30, 22, 13);
    LabelSMOD1.Caption = "SMOD = 1";
    place(LabelSMOD1, 24, 52, 50, 13);
    place(EditQuartzMode2SMOD1, 102, 48, 73, 21, 1);
    EditQuartzMode2SMOD1.ReadOnly = true;
    Label13.Caption = "MHz";
    place(Label13, 180, 52, 22, 13);
    GroupBoxQuartzMode1.Caption = "Modes 1 && 3";
    place(GroupBoxQuartzMode1, 4, 84, 209, 129, 3);
    place(StringGridQuartzMode1, 8, 16, 193, 105, 0);
    StringGridQuartzMode1.ColCount = 3;
    StringGridQuartzMode1.FixedCols = 0;
    StringGridQuartzMode1.FixedRows = 1;
    StringGridQuartzMode1.DefaultColWidth = 43;
    StringGridQuartzMode1.DefaultRowHeight = 16;
    // The three columns take 50 + 37 + 86 = 173 of the grid's 193 pixels, which leaves 20 beside
    // them. A wider column has to be paid for by another to keep that room.
    StringGridQuartzMode1.ColWidths = {50, 37, 86};
    // One fixed heading row and 512 rows for candidates, the largest table that BM_CalcQuartz
    // names. Row 1 is therefore the first candidate.
    StringGridQuartzMode1.SetRowCount(513);

    // BM_ChooseFrequency and BM_KeystrokeDesiredBaud work on this page without selecting it, and
    // BM_SwitchPage leaves it first, so another start page would change what they measure.
    PageControl1.SetActivePage(&TabSheetCalcQuartz);

    // The fields the labels describe: the label in front names its field,
    // a unit after it describes it.
    for (auto [label, field] :
         std::initializer_list<std::pair<toolkit::TLabel*, toolkit::TControl*>>{
             {&LabelQuartz, &EditQuartz},
             {&LabelMHz, &EditQuartz},
             {&LabelCommon, &ComboCommon},
             {&LabelBaudTLTH, &EditBaudTLTH},
             {&LabelDesiredBaud, &EditDesiredBaud},
             {&Label1, &EditParmMode0ReachedBaud},
             {&Label2, &EditParmMode0Deviation},
             {&Label3, &EditParmMode1TLTH},
             {&Label4, &EditParmMode1ReachedBaud},
             {&Label5, &EditParmMode1Deviation},
             {&Label6, &EditParmMode2ReachedBaud},
             {&Label7, &EditParmMode2Deviation},
             {&Label8, &EditQuartzDesiredBaud},
             {&Label9, &EditQuartzMode0Freq},
             {&Label10, &EditQuartzMode0Freq},
             {&LabelSMOD0, &EditQuartzMode2SMOD0},
             {&Label12, &EditQuartzMode2SMOD0},
             {&LabelSMOD1, &EditQuartzMode2SMOD1},
             {&Label13, &EditQuartzMode2SMOD1}})
        label->FocusControl = field;
}

// Each handler holds the form's address, so the form must stay where it is and outlive every event
// its controls can raise; a copied or moved form would leave the handlers calling the old one.
void TForm1::BindHandlers() {
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    EditQuartz.OnChange = [this](TObject* sender) { EditQuartzChange(sender); };
    ComboCommon.OnChange = [this](TObject* sender) { ComboCommonChange(sender); };
    RadioButtonBaudMode0.OnClick = [this](TObject* sender) { RadioButtonBaudMode0Click(sender); };
    RadioButtonBaudMode1.OnClick = [this](TObject* sender) { RadioButtonBaudMode1Click(sender); };
    RadioButtonBaudMode2.OnClick = [this](TObject* sender) { RadioButtonBaudMode2Click(sender); };
    CheckBoxBaudSMOD.OnClick = [this](TObject* sender) { CheckBoxBaudSMODClick(sender); };
    EditBaudTLTH.OnChange = [this](TObject* sender) { EditBaudTLTHChange(sender); };
    EditDesiredBaud.OnChange = [this](TObject* sender) { EditDesiredBaudChange(sender); };
    CheckBoxParmMode1SMOD.OnClick = [this](TObject* sender) { CheckBoxParmMode1SMODClick(sender); };
    CheckBoxParmMode2SMOD.OnClick = [this](TObject* sender) { CheckBoxParmMode2SMODClick(sender); };
    EditQuartzDesiredBaud.OnChange = [this](TObject* sender) {
        EditQuartzDesiredBaudChange(sender);
    };
    TabSheetCalcQuartz.OnShow = [this](TObject* sender) { TabSheetCalcQuartzShow(sender); };
    TabSheetCalcQuartz.OnHide = [this](TObject* sender) { TabSheetCalcQuartzHide(sender); };
    // The last parameter is passed on by reference, so what StringGridQuartzMode1SelectCell writes
    // to it reaches the grid that raised the event.
    StringGridQuartzMode1.OnSelectCell = [this](TObject* sender, int col, int row, bool& can) {
        StringGridQuartzMode1SelectCell(sender, col, row, can);
    };
}

// The start texts were set while no change handler was bound, so these two pages get their first
// results here. CalcQuartz is not among the calls.
void TForm1::FormCreate(TObject*) {
    CalcParameters();
    CalcBaudrate();
}

void TForm1::EditQuartzChange(TObject*) {
    CalcParameters();
    CalcBaudrate();
}

// Copies a combo box text that reads as a nonzero double into the quartz
// input, unchanged; a text that reads as 0 (the note entry) changes nothing.
void TForm1::ComboCommonChange(TObject*) {
    // The number serves only for the test; the text is what gets copied. With "12" the value is 12
    // and EditQuartz receives "12", whose change event then runs both calculations.
    const double value = numbers::toDouble(numbers::readReal(ComboCommon.Text()));
    if (value == 0) return;
    EditQuartz.SetText(ComboCommon.Text());
}
