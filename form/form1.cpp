#include "form/form1.h"

#include <string_view>

#include "numbers/faults.h"
#include "numbers/readings.h"
#include "serial/calculator.h"

namespace form {

namespace {

// The list's last entry names its source and is no frequency.
constexpr std::string_view commonQuartzSource = "(Tarnwick 04/2002)";

// TabOrder of a control that takes no focus.
constexpr int none = -1;

// One control of the description. The control's parent is the one it was
// constructed in (form1.h).
struct Described {
    // Refers to a member of the form, so a row of the const table can still change its control.
    toolkit::TControl& control;
    // A view, not a copy: it points at the string literals of the table, which outlive it.
    std::string_view text;  // the caption, or the text of an edit or combo box
    int left = 0, top = 0, width = 0, height = 0;
    int tabOrder = none;
};

void load(const Described& d) {
    toolkit::TControl& c = d.control;
    switch (c.kind()) {
        case toolkit::ControlKind::Edit:
            toolkit::controlCast<toolkit::TEdit>(c).SetText(d.text);
            break;
        case toolkit::ControlKind::ComboBox:
            toolkit::controlCast<toolkit::TComboBox>(c).SetText(d.text);
            break;
        default:
            c.Caption = d.text;
            break;
    }
    c.Left = d.left;
    c.Top = d.top;
    c.Width = d.width;
    c.Height = d.height;
    c.TabOrder = d.tabOrder;
}

// A handler slot's function: the form's method, called on the form.
template <typename... Args>
auto method(TForm1* form, void (TForm1::*handler)(Args...)) {
    // Holds a bare pointer to the form, which must outlive the slot; here the slots belong to the
    // form or its controls. Args is deduced from the handler, so the bool& of the grid's handler
    // stays a reference and its answer gets back to the grid.
    return [form, handler](Args... args) { (form->*handler)(args...); };
}

}  // namespace

// The controls are default-initialized members, so they all exist before the body runs. Nothing is
// calculated here: the first results come from FormCreate, once OnCreate is raised.
TForm1::TForm1(toolkit::Application& application, numbers::Separators separators)
    : TForm(application, "Form1"), separators_(separators) {
    LoadDescription();
    BindHandlers();
}

// Values come before handlers, so nothing runs while the window is built.
void TForm1::LoadDescription() {
    Caption = "Tavolin";
    ClientWidth = 226;
    ClientHeight = 402;
    // The places and sizes below hold for this screen and font.
    PixelsPerInch = 96;
    Font.Height = -11;
    TextHeight = 13;

    // A tab sheet fills its page control: it has a caption only. A label
    // takes no focus: it has no tab order.
    // clang-format off
    const Described description[] = {
        {LabelQuartz,              "Quartz frequency:",          8,   8,   84,  13},
        {EditQuartz,               "11.0592",                    96,  5,   57,  21,  1},
        {LabelMHz,                 "MHz",                        160, 8,   22,  13},
        {LabelCommon,              "Common values:",             8,   32,  78,  13},
        {ComboCommon,              "",                           96,  29,  81,  21,  2},
        {PageControl1,             "",                           0,   56,  226, 345, 0},

        {TabSheet1,                "Calculate Baud rate"},
        {GroupBox1,                "Mode",                       60,  24,  89,  73,  0},
        {RadioButtonBaudMode0,     "Mode 0",                     8,   16,  57,  17,  0},
        {RadioButtonBaudMode1,     "Mode 1 / 3",                 8,   32,  73,  17,  1},
        {RadioButtonBaudMode2,     "Mode 2",                     8,   48,  57,  17,  2},
        {GroupBox2,                "Parameters",                 40,  112, 129, 65,  1},
        {LabelBaudTLTH,            "TL1/TH1:",                   8,   20,  48,  13},
        {CheckBoxBaudSMOD,         "SMOD",                       40,  40,  57,  17,  0},
        {EditBaudTLTH,             "255",                        61,  16,  57,  21,  1},
        {GroupBox3,                "Baud rate",                  48,  200, 113, 65,  2},
        {EditBaudBaudrate,         "",                           24,  24,  65,  21,  0},

        {TabSheet2,                "Calculate parameters"},
        {LabelDesiredBaud,         "Desired Baud rate:",         32,  8,   88,  13},
        {EditDesiredBaud,          "9600",                       128, 5,   49,  21,  0},
        {GroupBoxParamMode0,       "Mode 0",                     16,  32,  185, 60,  1},
        {Label1,                   "Reached Baud rate:",         8,   16,  96,  13},
        {Label2,                   "Deviation:",                 56,  35,  48,  13},
        {EditParmMode0ReachedBaud, "",                           112, 13,  65,  21,  0},
        {EditParmMode0Deviation,   "",                           112, 32,  65,  21,  1},
        {GroupBoxParamMode1,       "Modes 1 && 3",               16,  96,  185, 105, 2},
        {Label3,                   "TL1/TH1:",                   56,  40,  48,  13},
        {Label4,                   "Reached Baud rate:",         8,   59,  96,  13},
        {Label5,                   "Deviation:",                 56,  78,  48,  13},
        {EditParmMode1TLTH,        "",                           112, 35,  65,  21,  0},
        {EditParmMode1ReachedBaud, "",                           112, 54,  65,  21,  1},
        {EditParmMode1Deviation,   "",                           112, 73,  65,  21,  2},
        {CheckBoxParmMode1SMOD,    "SMOD",                       120, 14,  57,  17,  3},
        {GroupBoxParamMode2,       "Mode 2",                     16,  208, 185, 84,  3},
        {Label6,                   "Reached Baud rate:",         8,   40,  96,  13},
        {Label7,                   "Deviation:",                 56,  59,  48,  13},
        {CheckBoxParmMode2SMOD,    "SMOD",                       120, 14,  57,  17,  0},
        {EditParmMode2ReachedBaud, "",                           112, 35,  65,  21,  1},
        {EditParmMode2Deviation,   "",                           112, 54,  65,  21,  2},

        {TabSheetCalcQuartz,       "Calculate Quartz frequency"},
        {Label8,                   "Desired Baud rate:",         24,  6,   88,  13},
        {EditQuartzDesiredBaud,    "9600",                       120, 2,   65,  21,  0},
        {GroupBoxQuartzMode0,      "Mode 0",                     4,   40,  209, 41,  1},
        {Label9,                   "Quartz frequency:",          8,   16,  84,  13},
        {EditQuartzMode0Freq,      "",                           102, 13,  73,  21,  0},
        {Label10,                  "MHz",                        180, 16,  22,  13},
        {GroupBoxQuartzMode2,      "Mode 2",                     4,   216, 209, 76,  2},
        {Label11,                  "Quartz frequency:",          112, 10,  84,  13},
        {LabelSMOD0,               "SMOD = 0",                   24,  30,  50,  13},
        {EditQuartzMode2SMOD0,     "",                           102, 27,  73,  21,  0},
        {Label12,                  "MHz",                        180, 30,  22,  13},
        {LabelSMOD1,               "SMOD = 1",                   24,  52,  50,  13},
        {EditQuartzMode2SMOD1,     "",                           102, 48,  73,  21,  1},
        {Label13,                  "MHz",                        180, 52,  22,  13},
        {GroupBoxQuartzMode1,      "Modes 1 && 3",               4,   84,  209, 129, 3},
        {StringGridQuartzMode1,    "",                           8,   16,  193, 105, 0},
    };
    // clang-format on
    for (const Described& d : description)
        load(d);

    ComboCommon.DropDownCount = 8;
    ComboCommon.Items.assign(serial::kCommonQuartzMegahertz.begin(),
                             serial::kCommonQuartzMegahertz.end());
    ComboCommon.Items.emplace_back(commonQuartzSource);
    PageControl1.MultiLine = true;
    RadioButtonBaudMode1.SetChecked(true);
    for (toolkit::TEdit* result :
         {&EditBaudBaudrate, &EditQuartzMode0Freq, &EditQuartzMode2SMOD0, &EditQuartzMode2SMOD1})
        result->ReadOnly = true;
    for (toolkit::TEdit* result : parameterResults())
        result->ReadOnly = true;
    // TL1/TH1 stays a text: reload values are often written in hexadecimal ($FD).
    EditQuartz.Input = toolkit::TextInput::Decimal;
    ComboCommon.Input = toolkit::TextInput::Decimal;
    EditDesiredBaud.Input = toolkit::TextInput::Whole;
    EditQuartzDesiredBaud.Input = toolkit::TextInput::Whole;
    StringGridQuartzMode1.ColCount = 3;
    StringGridQuartzMode1.FixedCols = 0;
    StringGridQuartzMode1.FixedRows = 1;
    StringGridQuartzMode1.DefaultColWidth = 43;
    StringGridQuartzMode1.DefaultRowHeight = 16;
    StringGridQuartzMode1.ColWidths = {50, 37, 86};
    StringGridQuartzMode1.SetRowCount(513);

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

// Must follow LoadDescription, whose SetText and SetChecked calls would otherwise run handlers on
// a half-loaded form. Once bound, the slots also answer to changes made by code: a new text set in
// EditQuartz recomputes the rate pages just as typing does.
void TForm1::BindHandlers() {
    OnCreate = method(this, &TForm1::FormCreate);
    EditQuartz.OnChange = method(this, &TForm1::EditQuartzChange);
    ComboCommon.OnChange = method(this, &TForm1::ComboCommonChange);
    RadioButtonBaudMode0.OnClick = method(this, &TForm1::RadioButtonBaudMode0Click);
    RadioButtonBaudMode1.OnClick = method(this, &TForm1::RadioButtonBaudMode1Click);
    RadioButtonBaudMode2.OnClick = method(this, &TForm1::RadioButtonBaudMode2Click);
    CheckBoxBaudSMOD.OnClick = method(this, &TForm1::CheckBoxBaudSMODClick);
    EditBaudTLTH.OnChange = method(this, &TForm1::EditBaudTLTHChange);
    EditDesiredBaud.OnChange = method(this, &TForm1::EditDesiredBaudChange);
    CheckBoxParmMode1SMOD.OnClick = method(this, &TForm1::CheckBoxParmMode1SMODClick);
    CheckBoxParmMode2SMOD.OnClick = method(this, &TForm1::CheckBoxParmMode2SMODClick);
    EditQuartzDesiredBaud.OnChange = method(this, &TForm1::EditQuartzDesiredBaudChange);
    // The only sheet with these two slots: its page yields a quartz frequency, so the quartz
    // inputs above are disabled while it shows and enabled again when it hides.
    TabSheetCalcQuartz.OnShow = method(this, &TForm1::TabSheetCalcQuartzShow);
    TabSheetCalcQuartz.OnHide = method(this, &TForm1::TabSheetCalcQuartzHide);
    StringGridQuartzMode1.OnSelectCell = method(this, &TForm1::StringGridQuartzMode1SelectCell);
}

// Gives the two rate pages their first results, since the starting texts were loaded before any
// OnChange was bound.
void TForm1::FormCreate(TObject*) {
    CalcParameters();
    CalcBaudrate();
}

// Both rate pages read quartzHz, so both are recomputed; an exception from the first leaves the
// second as it was. CalcQuartz is left out because it does not read this input, and its grid can
// itself write EditQuartz, which leads back here.
void TForm1::EditQuartzChange(TObject*) {
    CalcParameters();
    CalcBaudrate();
}

// Copies a combo box text that reads as a nonzero double into the quartz
// input, unchanged; a text that reads as 0 (the note entry) changes nothing.
void TForm1::ComboCommonChange(TObject*) {
    // Serves only as the test for zero; the number itself is not used further.
    const double value = numbers::toDouble(numbers::readReal(ComboCommon.Text()));
    if (value == 0) return;
    // When this changes the text, the OnChange of EditQuartz runs EditQuartzChange, so no
    // recalculation is called here.
    EditQuartz.SetText(ComboCommon.Text());
}

}  // namespace form
