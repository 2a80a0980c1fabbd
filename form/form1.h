#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "form/display_patterns.h"
#include "numbers/patterns.h"
#include "toolkit/toolkit.h"

namespace form {

// The recalculations, for whoever watches them run (the scenario driver).
enum class Recalculation { CalcBaudrate, CalcParameters, CalcQuartz };
// Every recalculation, in the order of the enumeration: their count and the
// place of each in a table indexed by them.
inline constexpr std::array<Recalculation, 3> kRecalculations = {
    Recalculation::CalcBaudrate, Recalculation::CalcParameters, Recalculation::CalcQuartz};
static_assert([] {
    for (std::size_t i = 0; i < kRecalculations.size(); ++i)
        if (static_cast<std::size_t>(kRecalculations[i]) != i) return false;
    return true;
}());

// The switch has no default, so a compiler can warn about an enumerator left out; "?" is reached
// only by a value outside the enumeration.
constexpr std::string_view recalculationName(Recalculation recalculation) {
    switch (recalculation) {
        case Recalculation::CalcBaudrate:
            return "CalcBaudrate";
        case Recalculation::CalcParameters:
            return "CalcParameters";
        case Recalculation::CalcQuartz:
            return "CalcQuartz";
    }
    return "?";
}

// The main window: every control of the three pages and the quartz input
// above them, the handlers, and the page recalculations.
class TForm1 : public toolkit::TForm {
public:
    using TObject = toolkit::TObject;

    // Builds the window from its description; no handler runs.
    TForm1(toolkit::Application& application, numbers::Separators separators);

    // Called at the start of each recalculation, nested runs included.
    std::function<void(Recalculation)> OnRecalculate;

    // Controls above the page control.
    toolkit::TLabel LabelQuartz{*this, "LabelQuartz"};
    toolkit::TEdit EditQuartz{*this, "EditQuartz"};
    toolkit::TLabel LabelMHz{*this, "LabelMHz"};
    toolkit::TLabel LabelCommon{*this, "LabelCommon"};
    toolkit::TComboBox ComboCommon{*this, "ComboCommon"};
    // Members are constructed in the order of declaration, and each takes its parent as first
    // argument. A parent therefore has to stand before its children: this control before the three
    // sheets, a sheet before its group boxes.
    toolkit::TPageControl PageControl1{*this, "PageControl1"};

    // "Calculate Baud rate"
    toolkit::TTabSheet TabSheet1{PageControl1, "TabSheet1"};
    toolkit::TGroupBox GroupBox1{TabSheet1, "GroupBox1"};
    toolkit::TRadioButton RadioButtonBaudMode0{GroupBox1, "RadioButtonBaudMode0"};
    toolkit::TRadioButton RadioButtonBaudMode1{GroupBox1, "RadioButtonBaudMode1"};
    toolkit::TRadioButton RadioButtonBaudMode2{GroupBox1, "RadioButtonBaudMode2"};
    toolkit::TGroupBox GroupBox2{TabSheet1, "GroupBox2"};
    toolkit::TLabel LabelBaudTLTH{GroupBox2, "LabelBaudTLTH"};
    toolkit::TCheckBox CheckBoxBaudSMOD{GroupBox2, "CheckBoxBaudSMOD"};
    // The reload value; CalcBaudrate writes it back limited to 0..255, so typing 300 leaves 255.
    toolkit::TEdit EditBaudTLTH{GroupBox2, "EditBaudTLTH"};
    toolkit::TGroupBox GroupBox3{TabSheet1, "GroupBox3"};
    toolkit::TEdit EditBaudBaudrate{GroupBox3, "EditBaudBaudrate"};

    // "Calculate parameters"
    toolkit::TTabSheet TabSheet2{PageControl1, "TabSheet2"};
    toolkit::TLabel LabelDesiredBaud{TabSheet2, "LabelDesiredBaud"};
    // Read as an integer; a reading of 0 blanks all results of the page.
    toolkit::TEdit EditDesiredBaud{TabSheet2, "EditDesiredBaud"};
    toolkit::TGroupBox GroupBoxParamMode0{TabSheet2, "GroupBoxParamMode0"};
    toolkit::TLabel Label1{GroupBoxParamMode0, "Label1"};
    toolkit::TLabel Label2{GroupBoxParamMode0, "Label2"};
    toolkit::TEdit EditParmMode0ReachedBaud{GroupBoxParamMode0, "EditParmMode0ReachedBaud"};
    toolkit::TEdit EditParmMode0Deviation{GroupBoxParamMode0, "EditParmMode0Deviation"};
    toolkit::TGroupBox GroupBoxParamMode1{TabSheet2, "GroupBoxParamMode1"};
    toolkit::TLabel Label3{GroupBoxParamMode1, "Label3"};
    toolkit::TLabel Label4{GroupBoxParamMode1, "Label4"};
    toolkit::TLabel Label5{GroupBoxParamMode1, "Label5"};
    toolkit::TEdit EditParmMode1TLTH{GroupBoxParamMode1, "EditParmMode1TLTH"};
    toolkit::TEdit EditParmMode1ReachedBaud{GroupBoxParamMode1, "EditParmMode1ReachedBaud"};
    toolkit::TEdit EditParmMode1Deviation{GroupBoxParamMode1, "EditParmMode1Deviation"};
    // Kept equal to CheckBoxParmMode2SMOD by SetParmSMOD, so the page has in effect one SMOD
    // setting.
    toolkit::TCheckBox CheckBoxParmMode1SMOD{GroupBoxParamMode1, "CheckBoxParmMode1SMOD"};
    toolkit::TGroupBox GroupBoxParamMode2{TabSheet2, "GroupBoxParamMode2"};
    toolkit::TLabel Label6{GroupBoxParamMode2, "Label6"};
    toolkit::TLabel Label7{GroupBoxParamMode2, "Label7"};
    toolkit::TCheckBox CheckBoxParmMode2SMOD{GroupBoxParamMode2, "CheckBoxParmMode2SMOD"};
    toolkit::TEdit EditParmMode2ReachedBaud{GroupBoxParamMode2, "EditParmMode2ReachedBaud"};
    toolkit::TEdit EditParmMode2Deviation{GroupBoxParamMode2, "EditParmMode2Deviation"};

    // "Calculate Quartz frequency"
    toolkit::TTabSheet TabSheetCalcQuartz{PageControl1, "TabSheetCalcQuartz"};
    toolkit::TLabel Label8{TabSheetCalcQuartz, "Label8"};
    // Read in two ways: as an integer by CalcQuartz for the table, as a real number when a cell is
    // selected.
    toolkit::TEdit EditQuartzDesiredBaud{TabSheetCalcQuartz, "EditQuartzDesiredBaud"};
    toolkit::TGroupBox GroupBoxQuartzMode0{TabSheetCalcQuartz, "GroupBoxQuartzMode0"};
    toolkit::TLabel Label9{GroupBoxQuartzMode0, "Label9"};
    toolkit::TEdit EditQuartzMode0Freq{GroupBoxQuartzMode0, "EditQuartzMode0Freq"};
    toolkit::TLabel Label10{GroupBoxQuartzMode0, "Label10"};
    toolkit::TGroupBox GroupBoxQuartzMode2{TabSheetCalcQuartz, "GroupBoxQuartzMode2"};
    toolkit::TLabel Label11{GroupBoxQuartzMode2, "Label11"};
    toolkit::TLabel LabelSMOD0{GroupBoxQuartzMode2, "LabelSMOD0"};
    toolkit::TEdit EditQuartzMode2SMOD0{GroupBoxQuartzMode2, "EditQuartzMode2SMOD0"};
    toolkit::TLabel Label12{GroupBoxQuartzMode2, "Label12"};
    toolkit::TLabel LabelSMOD1{GroupBoxQuartzMode2, "LabelSMOD1"};
    toolkit::TEdit EditQuartzMode2SMOD1{GroupBoxQuartzMode2, "EditQuartzMode2SMOD1"};
    toolkit::TLabel Label13{GroupBoxQuartzMode2, "Label13"};
    toolkit::TGroupBox GroupBoxQuartzMode1{TabSheetCalcQuartz, "GroupBoxQuartzMode1"};
    // Row 0 is the header. Row 1 stays even when there are no candidates; it is then blank, which
    // the selection handler takes as "nothing to select".
    toolkit::TStringGrid StringGridQuartzMode1{GroupBoxQuartzMode1, "StringGridQuartzMode1"};

    // Window handlers.
    void FormCreate(TObject* Sender);
    void EditQuartzChange(TObject* Sender);
    void ComboCommonChange(TObject* Sender);

    // "Calculate Baud rate"
    void CalcBaudrate();
    void RadioButtonBaudMode0Click(TObject* Sender);
    void RadioButtonBaudMode1Click(TObject* Sender);
    void RadioButtonBaudMode2Click(TObject* Sender);
    void CheckBoxBaudSMODClick(TObject* Sender);
    void EditBaudTLTHChange(TObject* Sender);

    // "Calculate parameters"
    void CalcParameters();
    // Say both boxes are off and the first is clicked: setting the second runs its handler, whose
    // own call finds both already set and changes nothing, so the nesting ends there.
    // CalcParameters then runs twice, once nested and once for the click.
    void SetParmSMOD(bool state);
    void CheckBoxParmMode1SMODClick(TObject* Sender);
    void CheckBoxParmMode2SMODClick(TObject* Sender);
    void EditDesiredBaudChange(TObject* Sender);

    // "Calculate Quartz frequency"
    void CalcQuartz();
    void EditQuartzDesiredBaudChange(TObject* Sender);
    void TabSheetCalcQuartzShow(TObject* Sender);
    void TabSheetCalcQuartzHide(TObject* Sender);
    // Can turn CanSelect to false but never to true. For 9600 baud, reload 253 and SMOD 0 it
    // writes 9600 / 15625 * 3 * 2 * 3 = 11.0592 into EditQuartz; a rate of 0 writes nothing.
    void StringGridQuartzMode1SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);

private:
    void LoadDescription();
    void BindHandlers();
    void traced(Recalculation recalculation) {
        if (OnRecalculate) OnRecalculate(recalculation);
    }
    // The seven result fields of "Calculate parameters", in the order the page writes them.
    std::array<toolkit::TEdit*, 7> parameterResults() {
        return {&EditParmMode0ReachedBaud, &EditParmMode0Deviation, &EditParmMode1TLTH,
                &EditParmMode1ReachedBaud, &EditParmMode1Deviation, &EditParmMode2ReachedBaud,
                &EditParmMode2Deviation};
    }
    // The quartz input in Hz as both rate pages hold it.
    double quartzHz() const;
    // Sets the enabled state of the five controls above the page control.
    void setQuartzInputEnabled(bool enabled);
    std::string format(const numbers::DisplayPattern& pattern, numbers::Extended value) const {
        return numbers::formatFloat(pattern, value, separators_);
    }
    // A result held as a double is formatted as the extended value it is.
    std::string format(const numbers::DisplayPattern& pattern, double value) const {
        return format(pattern, numbers::Extended(value));
    }

    numbers::Separators separators_;
};

}  // namespace form
