#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "form/form1.h"
#include "numbers/faults.h"
#include "numbers/patterns.h"
#include "numbers/readings.h"
#include "serial/arithmetic.h"

namespace form {

namespace {

using numbers::Extended;

constexpr std::string_view tableHeader = "TH1/TL1,SMOD,\"Quartz frequency\"";

}  // namespace

// Recomputes "Calculate Quartz frequency" from the integer reading of the
// desired rate. Rows are filled before RowCount changes, so rows beyond the
// old count are written out of view; a new count below the current row makes
// the grid offer its new last row, which may copy a frequency into EditQuartz.
void TForm1::CalcQuartz() {
    traced(Recalculation::CalcQuartz);
    toolkit::TStringGrid& grid = StringGridQuartzMode1;
    const std::int32_t b = numbers::readInteger(EditQuartzDesiredBaud.Text());
    if (b == 0) {
        EditQuartzMode0Freq.SetText("");
        EditQuartzMode2SMOD0.SetText("");
        EditQuartzMode2SMOD1.SetText("");
        grid.SetRowCount(2);
        grid.SetRowCommaText(0, tableHeader);
        grid.ClearRow(1);
        return;
    }
    const Extended rate = b;
    EditQuartzMode0Freq.SetText(format(pattern::Megahertz, serial::mode0CrystalMhz(rate)));
    grid.SetRowCommaText(0, tableHeader);

    int n = 1;
    auto addCandidate = [&](int reload, int smod, Extended megahertz) {
        // The three cells as they stand, no comma text to parse back, and
        // no string made for any of them.
        char reloadText[4];
        const char* const reloadEnd =
            std::to_chars(reloadText, reloadText + sizeof reloadText, reload).ptr;
        const std::string_view reloadCell(reloadText,
                                          static_cast<std::size_t>(reloadEnd - reloadText));
        const numbers::FormattedText frequency(pattern::MegahertzUnit, megahertz, separators_);
        grid.SetRowCells(n, {reloadCell, smod != 0 ? "1" : "0", frequency.view()});
        ++n;
    };
    serial::forEachCrystalCandidate(rate, addCandidate);
    if (n == 1) {
        grid.ClearRow(1);
        n = 2;
    }
    grid.SetRowCount(n);
    EditQuartzMode2SMOD0.SetText(format(pattern::Megahertz, serial::mode2CrystalMhz(rate, 0)));
    EditQuartzMode2SMOD1.SetText(format(pattern::Megahertz, serial::mode2CrystalMhz(rate, 1)));
}

void TForm1::EditQuartzDesiredBaudChange(TObject*) {
    CalcQuartz();
}

void TForm1::setQuartzInputEnabled(bool enabled) {
    LabelQuartz.SetEnabled(enabled);
    EditQuartz.SetEnabled(enabled);
    LabelMHz.SetEnabled(enabled);
    LabelCommon.SetEnabled(enabled);
    ComboCommon.SetEnabled(enabled);
}

void TForm1::TabSheetCalcQuartzShow(TObject*) {
    setQuartzInputEnabled(false);
    CalcQuartz();
}

void TForm1::TabSheetCalcQuartzHide(TObject*) {
    setQuartzInputEnabled(true);
}

// Only the frequency column can become current, and only in a table with
// candidates. The frequency is recomputed from the real reading of the rate
// text, which can differ from the integer reading the table was built from.
void TForm1::StringGridQuartzMode1SelectCell(TObject*, int ACol, int ARow, bool& CanSelect) {
    const toolkit::TStringGrid& grid = StringGridQuartzMode1;
    if (ACol != 2) {
        CanSelect = false;
        return;
    }
    if (grid.rowIsBlank(1)) {
        CanSelect = false;
        return;
    }
    const Extended x = numbers::readReal(EditQuartzDesiredBaud.Text());
    if (x == 0) return;
    const auto reload = static_cast<std::uint8_t>(numbers::readInteger(grid.Cells(0, ARow)));
    const auto smod = static_cast<std::uint8_t>(numbers::readInteger(grid.Cells(1, ARow)));
    const Extended q = serial::chosenCrystalMhz(x, reload, smod);
    // An infinite rate times a zero factor is an invalid operation, not a number.
    if (isNaN(q)) throw numbers::FloatingPointFault(numbers::FaultKind::InvalidOperation);
    EditQuartz.SetText(format(pattern::Megahertz, q));
}

}  // namespace form
