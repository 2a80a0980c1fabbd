#include <algorithm>

#include "form/form1.h"
#include "numbers/faults.h"
#include "numbers/readings.h"

namespace {

// Deviation in percent of a reached rate from the desired one; the absolute
// value covers the difference only, so a negative desired rate stays negative.
double deviation(double reached, std::int32_t desired) {
    const numbers::Extended difference = abs(numbers::Extended(reached) - desired);
    return numbers::toDouble((difference / desired) * 100);
}

}  // namespace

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

    const double r0 = numbers::toDouble(quartz / 12);
    const double d0 = deviation(r0, b);
    EditParmMode0ReachedBaud.SetText(format(numbers::pattern::Grouped7, r0));
    EditParmMode0Deviation.SetText(format(numbers::pattern::Percent, d0) + "%");

    // The nearest reload value to the exact solution, not the one of least deviation.
    const int k = CheckBoxParmMode1SMOD.Checked() ? 2 : 1;
    const numbers::Extended x = 256 - (k * quartz) / (numbers::Extended(384) * b);
    const std::int64_t t = std::clamp<std::int64_t>(numbers::roundToInt64(x), 0, 255);
    const double r1 = numbers::toDouble((k * quartz) / numbers::Extended((256 - t) * 384));
    const double d1 = deviation(r1, b);
    EditParmMode1TLTH.SetText(numbers::decimalText(static_cast<std::int32_t>(t)));
    EditParmMode1ReachedBaud.SetText(format(numbers::pattern::Grouped6, r1));
    EditParmMode1Deviation.SetText(format(numbers::pattern::Percent, d1) + "%");

    const int s = CheckBoxParmMode2SMOD.Checked() ? 1 : 0;
    const double r2 = numbers::toDouble(quartz / ((2 - s) * 32));
    const double d2 = deviation(r2, b);
    EditParmMode2ReachedBaud.SetText(format(numbers::pattern::Grouped7, r2));
    EditParmMode2Deviation.SetText(format(numbers::pattern::Percent, d2) + "%");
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
