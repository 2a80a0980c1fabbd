#include <array>
#include <cstddef>
#include <cstdint>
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

// The decimal texts of the reload values 0 to 255, made at compile time.
struct ReloadText {
    char digits[3] = {};
    std::uint8_t size = 0;
    constexpr std::string_view view() const { return {digits, size}; }
};
constexpr auto kReloadTexts = [] {
    std::array<ReloadText, serial::kTimer1Range> texts{};
    for (int value = 0; value < serial::kTimer1Range; ++value) {
        ReloadText& text = texts[static_cast<std::size_t>(value)];
        char reversed[3] = {};
        int size = 0;
        for (int rest = value; size == 0 || rest != 0; rest /= 10)
            reversed[size++] = static_cast<char>('0' + rest % 10);
        for (int i = 0; i < size; ++i)
            text.digits[i] = reversed[size - 1 - i];
        text.size = static_cast<std::uint8_t>(size);
    }
    return texts;
}();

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

    // The candidates first, so that the rows can be written from the last
    // one up: SMOD 0 at 256 - k has the frequency of SMOD 1 at 256 - 2k (its
    // step is twice SMOD 1's, and doubling is exact), a row further down, so
    // about a quarter of the frequencies take the text of a row already
    // written instead of being formatted again. Equal values are checked,
    // not assumed.
    struct Candidate {
        Extended megahertz;
        std::uint8_t reload;
        std::uint8_t smod;
    };
    std::array<Candidate, 2 * serial::kTimer1Range> candidates;
    int count = 0;
    serial::forEachCrystalCandidate(rate, [&](int reload, int smod, Extended megahertz) {
        candidates[static_cast<std::size_t>(count++)] = {
            megahertz, static_cast<std::uint8_t>(reload), static_cast<std::uint8_t>(smod)};
    });
    // The SMOD 1 texts of this table by k = 256 - TH1, where they fit.
    struct KeptText {
        Extended megahertz;
        std::uint8_t size = 0;
        char text[23];
    };
    std::array<KeptText, serial::kTimer1Range + 1> smod1Texts;
    {
        // The views hear of the rows once, not at each of them.
        const toolkit::GridUpdate update(grid);
        for (int i = count - 1; i >= 0; --i) {
            const Candidate& candidate = candidates[static_cast<std::size_t>(i)];
            const auto k = static_cast<std::size_t>(serial::kTimer1Range - candidate.reload);
            const std::string_view reloadCell = kReloadTexts[candidate.reload].view();
            const int row = i + 1;
            if (candidate.smod == 0 && 2 * k <= serial::kTimer1Range) {
                const KeptText& kept = smod1Texts[2 * k];
                if (kept.size != 0 && kept.megahertz == candidate.megahertz) {
                    grid.SetRowCells(row, {reloadCell, "0", {kept.text, kept.size}});
                    continue;
                }
            }
            const numbers::FormattedText frequency(pattern::MegahertzUnit,
                                                   candidate.megahertz, separators_);
            const std::string_view text = frequency.view();
            if (candidate.smod != 0 && text.size() <= sizeof KeptText::text) {
                KeptText& kept = smod1Texts[k];
                kept.megahertz = candidate.megahertz;
                kept.size = static_cast<std::uint8_t>(text.size());
                std::char_traits<char>::copy(kept.text, text.data(), text.size());
            }
            grid.SetRowCells(row, {reloadCell, candidate.smod != 0 ? "1" : "0", text});
        }
    }
    int n = count + 1;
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
