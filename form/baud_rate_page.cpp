#include <algorithm>

#include "form/form1.h"
#include "numbers/faults.h"
#include "numbers/readings.h"
#include "serial/arithmetic.h"

namespace form {

// Recomputes "Calculate Baud rate". The reload value is written back limited
// to 0..255 on every run; when that changes the text, the box's OnChange runs
// this once more, nested, with the same inputs.
void TForm1::CalcBaudrate() {
    traced(Recalculation::CalcBaudrate);
    const double f = quartzHz();
    std::int32_t n = numbers::readInteger(EditBaudTLTH.Text());
    const int s = CheckBoxBaudSMOD.Checked() ? 1 : 0;
    n = std::clamp<std::int32_t>(n, 0, 255);
    EditBaudTLTH.SetText(numbers::decimalText(n));
    if (f == 0) {
        EditBaudBaudrate.SetText("");
        return;
    }
    const numbers::Extended quartz(f);
    numbers::Extended rate;
    const numbers::DisplayPattern* pattern;
    if (RadioButtonBaudMode0.Checked()) {
        rate = serial::mode0Rate(quartz);
        pattern = &pattern::Grouped7;
    } else if (RadioButtonBaudMode1.Checked()) {
        rate = serial::timer1Rate(quartz, n, s);
        pattern = &pattern::Grouped6;
    } else {
        rate = serial::mode2Rate(quartz, s);
        pattern = &pattern::Grouped7;
    }
    EditBaudBaudrate.SetText(format(*pattern, numbers::toDouble(rate)));
}

void TForm1::RadioButtonBaudMode0Click(TObject*) {
    EditBaudTLTH.SetEnabled(false);
    LabelBaudTLTH.SetEnabled(false);
    CheckBoxBaudSMOD.SetEnabled(false);
    CalcBaudrate();
}

void TForm1::RadioButtonBaudMode1Click(TObject*) {
    EditBaudTLTH.SetEnabled(true);
    LabelBaudTLTH.SetEnabled(true);
    CheckBoxBaudSMOD.SetEnabled(true);
    CalcBaudrate();
}

void TForm1::RadioButtonBaudMode2Click(TObject*) {
    EditBaudTLTH.SetEnabled(false);
    LabelBaudTLTH.SetEnabled(false);
    CheckBoxBaudSMOD.SetEnabled(true);
    CalcBaudrate();
}

void TForm1::CheckBoxBaudSMODClick(TObject*) {
    CalcBaudrate();
}

void TForm1::EditBaudTLTHChange(TObject*) {
    CalcBaudrate();
}

}  // namespace form
