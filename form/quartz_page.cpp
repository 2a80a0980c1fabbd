#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "form/form1.h"
#include "numbers/faults.h"
#include "numbers/patterns.h"
#include "numbers/readings.h"

namespace {

using numbers::Extended;
using namespace numbers::literals;

constexpr std::string_view tableHeader = "TH1/TL1,SMOD,\"Quartz frequency\"";
// The nearest extended values of 12, 64 and 32 divided by 10^6: quartz
// frequency in MHz per baud of modes 0 and 2.
constexpr Extended mode0Factor = 1.2e-5_ext;
constexpr Extended mode2Smod0Factor = 6.4e-5_ext;
constexpr Extended mode2Smod1Factor = 3.2e-5_ext;
// 10^6 / 64: with it a candidate is (b / 15625) x 3 or 6 x (256 - reload) MHz.
constexpr Extended hzPerMhzOver64 = 15625;
constexpr Extended highestCandidateMhz = 100;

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
    EditQuartzMode0Freq.SetText(format(numbers::pattern::Megahertz, rate * mode0Factor));
    grid.SetRowCommaText(0, tableHeader);

    int n = 1;
    auto addCandidate = [&](int reload, std::string_view smod, Extended megahertz) {
        // The three cells as they stand, no comma text to parse back, and
        // no string made for any of them.
        char reloadText[4];
        const char* const reloadEnd =
            std::to_chars(reloadText, reloadText + sizeof reloadText, reload).ptr;
        const std::string_view reloadCell(reloadText,
                                          static_cast<std::size_t>(reloadEnd - reloadText));
        const numbers::FormattedText frequency(numbers::pattern::MegahertzUnit, megahertz,
                                               separators_);
        grid.SetRowCells(n, {reloadCell, smod, frequency.view()});
        ++n;
    };
    // The MHz per step of the reload value, with SMOD 1 and 0.
    const Extended stepSmod1 = (rate / hzPerMhzOver64) * 3;
    const Extended stepSmod0 = (rate / hzPerMhzOver64) * 6;
    // The range is checked here, in the loop, so that a rate with few or no
    // candidates does not pay for a call per reload value.
    auto isCandidate = [](Extended megahertz) {
        return megahertz > 0 && megahertz <= highestCandidateMhz;
    };
    for (int reload = 255; reload >= 0; --reload) {
        const Extended smod1 = stepSmod1 * (256 - reload);
        if (isCandidate(smod1)) addCandidate(reload, "1", smod1);
        const Extended smod0 = stepSmod0 * (256 - reload);
        if (isCandidate(smod0)) addCandidate(reload, "0", smod0);
    }
    if (n == 1) {
        grid.ClearRow(1);
        n = 2;
    }
    grid.SetRowCount(n);
    EditQuartzMode2SMOD0.SetText(format(numbers::pattern::Megahertz, rate * mode2Smod0Factor));
    EditQuartzMode2SMOD1.SetText(format(numbers::pattern::Megahertz, rate * mode2Smod1Factor));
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
    if (grid.RowText(1) == "\r\n\r\n\r\n") {
        CanSelect = false;
        return;
    }
    const Extended x = numbers::readReal(EditQuartzDesiredBaud.Text());
    if (x == 0) return;
    const auto reload = static_cast<std::uint8_t>(numbers::readInteger(grid.Cells(0, ARow)));
    const auto smod = static_cast<std::uint8_t>(numbers::readInteger(grid.Cells(1, ARow)));
    const Extended q = (((x / hzPerMhzOver64) * 3) * (2 - smod)) * (256 - reload);
    // An infinite rate times a zero factor is an invalid operation, not a number.
    if (isNaN(q)) throw numbers::FloatingPointFault(numbers::FaultKind::InvalidOperation);
    EditQuartz.SetText(format(numbers::pattern::Megahertz, q));
}
