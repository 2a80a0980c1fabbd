#include "form/form1.h"
#include "numbers/faults.h"
#include "numbers/readings.h"
#include "serial/arithmetic.h"

namespace form {

// Recomputes "Calculate parameters". Within each mode both values are formed
// before either is written, so a fault leaves that mode's fields as they were.
void TForm1::CalcParameters() {
    traced(Recalculation::CalcParameters);
    const double f = quartzHz();
    const std::int32_t b = numbers::readInteger(EditDesiredBaud.Text());
    if (b == 0 || f == 0) {
        for (toolkit::TEdit* result : parameterResults())
            result->SetText("");
        return;
    }
    const numbers::Extended quartz(f);

    const double r0 = numbers::toDouble(serial::mode0Rate(quartz));
    const double d0 = serial::deviationPercent(r0, b);
    EditParmMode0ReachedBaud.SetText(format(pattern::Grouped7, r0));
    EditParmMode0Deviation.SetText(format(pattern::Percent, d0) + "%");

    // The nearest reload value to the exact solution, not the one of least deviation.
    const int s1 = CheckBoxParmMode1SMOD.Checked() ? 1 : 0;
    const std::int64_t t = serial::nearestReload(serial::Generator::Timer1, quartz, b, s1);
    const double r1 = numbers::toDouble(serial::timer1Rate(quartz, t, s1));
    const double d1 = serial::deviationPercent(r1, b);
    EditParmMode1TLTH.SetText(numbers::decimalText(static_cast<std::int32_t>(t)));
    EditParmMode1ReachedBaud.SetText(format(pattern::Grouped6, r1));
    EditParmMode1Deviation.SetText(format(pattern::Percent, d1) + "%");

    const int s = CheckBoxParmMode2SMOD.Checked() ? 1 : 0;
    const double r2 = numbers::toDouble(serial::mode2Rate(quartz, s));
    const double d2 = serial::deviationPercent(r2, b);
    EditParmMode2ReachedBaud.SetText(format(pattern::Grouped7, r2));
    EditParmMode2Deviation.SetText(format(pattern::Percent, d2) + "%");
}

// Sets both SMOD boxes; the box that changes runs its handler before this goes on.
void TForm1::SetParmSMOD(bool state) {
    CheckBoxParmMode1SMOD.SetChecked(state);
    CheckBoxParmMode2SMOD.SetChecked(state);
}

void TForm1::CheckBoxParmMode1SMODClick(TObject*) {
    SetParmSMOD(CheckBoxParmMode1SMOD.Checked());
    CalcParameters();
}

void TForm1::CheckBoxParmMode2SMODClick(TObject*) {
    SetParmSMOD(CheckBoxParmMode2SMOD.Checked());
    CalcParameters();
}

void TForm1::EditDesiredBaudChange(TObject*) {
    CalcParameters();
}

}  // namespace form
