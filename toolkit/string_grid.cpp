#include "toolkit/string_grid.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "toolkit/application.h"
#include "toolkit/form.h"

namespace toolkit {

namespace {
const std::string emptyCell;
// Size of a scroll bar and of one side of the grid's sunken frame, as the
// platform has them at 96 dpi, the unit of the form's description. The page
// step is worked out from these fixed sizes, not asked of the view: the
// toolkit knows no view, and the row a Page Down lands on must be the same
// with any view, style or screen, and with none (the driver and the tests).
constexpr int scrollBarSize = 17;
constexpr int frameWidth = 2;

// Copies `size` characters, from sizeof(Word) to twice that, as two words
// that may overlap; both loads come before the stores, so the source may lie
// in the destination.
template <class Word>
void copyEnds(char* to, const char* from, std::size_t size) {
    Word head;
    Word tail;
    std::memcpy(&head, from, sizeof head);
    std::memcpy(&tail, from + size - sizeof tail, sizeof tail);
    std::memcpy(to, &head, sizeof head);
    std::memcpy(to + size - sizeof tail, &tail, sizeof tail);
}

// Copies `size` characters, at most 16, with a few loads and stores in place
// of a library call; the source may lie in the destination.
void copySmall(char* to, const char* from, std::size_t size) {
    if (size >= 8) {
        copyEnds<std::uint64_t>(to, from, size);
    } else if (size >= 4) {
        copyEnds<std::uint32_t>(to, from, size);
    } else if (size > 0) {
        const char first = from[0];
        const char middle = from[size / 2];
        const char last = from[size - 1];
        to[0] = first;
        to[size / 2] = middle;
        to[size - 1] = last;
    }
}

// Writes a text into a cell. A table made again mostly keeps the lengths of
// its texts, so a short text of the cell's length is copied over the cell's
// own without a library call. The text may lie in the cell itself.
void writeCell(std::string& cell, std::string_view text) {
    constexpr std::size_t kSmall = 16;
    const std::size_t size = text.size();
    if (size != cell.size() || size > kSmall) {
        cell.assign(text);
        return;
    }
    copySmall(cell.data(), text.data(), size);
}
}  // namespace

int TStringGrid::colWidth(int col) const {
    if (col >= 0 && col < static_cast<int>(ColWidths.size())) return ColWidths[col];
    return DefaultColWidth;
}

const std::string& TStringGrid::Cells(int col, int row) const {
    if (row < 0 || row >= static_cast<int>(cells_.size())) return emptyCell;
    const auto& cells = cells_[row];
    if (col < 0 || col >= static_cast<int>(cells.size())) return emptyCell;
    return cells[col];
}

std::vector<std::string>& TStringGrid::growRow(int row) {
    if (row >= static_cast<int>(cells_.size())) cells_.resize(row + 1);
    auto& cells = cells_[row];
    if (static_cast<int>(cells.size()) < ColCount) cells.resize(ColCount);
    return cells;
}

void TStringGrid::SetCells(int col, int row, std::string_view text) {
    if (row < 0 || col < 0 || col >= ColCount) return;
    rowCells(row)[col].assign(text);
    cellsChanged();
}

void TStringGrid::ClearRow(int row) {
    if (row < 0) return;
    for (auto& cell : rowCells(row))
        cell.clear();
    cellsChanged();
}

void TStringGrid::SetRowCommaText(int row, std::string_view text) {
    if (row < 0) return;
    auto& cells = rowCells(row);
    // Control characters and blanks separate fields like a comma, outside quotes.
    auto isBlank = [](char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; };
    std::size_t i = 0;
    std::size_t field = 0;
    const std::size_t n = text.size();
    // Each field goes straight into its cell, reusing the cell's storage; the
    // cells after the last field are emptied at the end. Fields beyond the
    // row's cells are read and dropped.
    auto nextCell = [&]() -> std::string* {
        std::string* cell = field < cells.size() ? &cells[field] : nullptr;
        ++field;
        return cell;
    };
    auto put = [&](std::string_view value) {
        if (std::string* cell = nextCell()) cell->assign(value);
    };
    while (i < n && isBlank(text[i]))
        ++i;
    while (i < n) {
        if (text[i] == '"') {
            ++i;
            std::string* cell = nextCell();
            if (cell != nullptr) cell->clear();
            // The field runs to the next lone quote, or to the end; a doubled
            // quote stands for one quote.
            while (true) {
                const std::size_t quote = text.find('"', i);
                const std::size_t end = quote == std::string_view::npos ? n : quote;
                if (cell != nullptr) cell->append(text.substr(i, end - i));
                if (end == n) {
                    i = n;
                    break;
                }
                if (quote + 1 < n && text[quote + 1] == '"') {
                    if (cell != nullptr) cell->push_back('"');
                    i = quote + 2;
                    continue;
                }
                i = quote + 1;
                break;
            }
        } else {
            std::size_t start = i;
            while (i < n && text[i] != ',' && !isBlank(text[i]))
                ++i;
            put(text.substr(start, i - start));
        }
        while (i < n && isBlank(text[i]))
            ++i;
        if (i < n && text[i] == ',') {
            ++i;
            if (i == n) put({});
            while (i < n && isBlank(text[i]))
                ++i;
        }
    }
    for (std::size_t k = field; k < cells.size(); ++k)
        cells[k].clear();
    cellsChanged();
}

void TStringGrid::SetRowCells(int row, std::initializer_list<std::string_view> fields) {
    if (row < 0) return;
    auto& cells = rowCells(row);
    auto field = fields.begin();
    for (auto& cell : cells) {
        if (field == fields.end()) {
            cell.clear();
            continue;
        }
        writeCell(cell, *field++);
    }
    cellsChanged();
}

void TStringGrid::cellsChanged() {
    if (updating_ > 0) {
        cellsChangedInUpdate_ = true;
        return;
    }
    changed(Change::Cells);
}

void TStringGrid::EndUpdate() {
    if (--updating_ > 0 || !cellsChangedInUpdate_) return;
    cellsChangedInUpdate_ = false;
    changed(Change::Cells);
}

std::string TStringGrid::RowText(int row) const {
    std::string text;
    for (int col = 0; col < ColCount; ++col) {
        text += Cells(col, row);
        text += "\r\n";
    }
    return text;
}

bool TStringGrid::rowIsBlank(int row) const {
    for (int col = 0; col < ColCount; ++col)
        if (!Cells(col, row).empty()) return false;
    return true;
}

GridBars settleGridBars(const GridExtent& grid, int fullWidth, int fullHeight, int barSize) {
    GridBars bars;
    const int totalHeight = grid.rowCount * grid.rowStep;
    bars.vertical = totalHeight > fullHeight;
    const int room = fullWidth - (bars.vertical ? barSize : 0);
    bars.shortfall = std::max(0, grid.columnsWidth - room);
    const int lastNarrowed =
        std::max(grid.lastColumnNarrowest, grid.lastColumnStep - bars.shortfall);
    bars.horizontal = grid.columnsWidth - grid.lastColumnStep + lastNarrowed > room;
    if (bars.horizontal) bars.vertical = totalHeight > fullHeight - barSize;
    bars.clientWidth = fullWidth - (bars.vertical ? barSize : 0);
    bars.clientHeight = fullHeight - (bars.horizontal ? barSize : 0);
    bars.rowsInView = rowsInView(grid, bars.clientHeight);
    return bars;
}

int rowsInView(const GridExtent& grid, int clientHeight) {
    // The last row's grid line may fall outside: the row is whole without it.
    return std::max(
        1, (clientHeight + grid.gridLineWidth - grid.fixedRows * grid.rowStep) / grid.rowStep);
}

int TStringGrid::pageHeight() const {
    GridExtent extent;
    for (int col = 0; col < ColCount; ++col)
        extent.columnsWidth += colWidth(col) + GridLineWidth;
    // The platform's grid narrows no column: a horizontal bar comes up for
    // any width beyond the room.
    if (ColCount > 0) extent.lastColumnStep = colWidth(ColCount - 1) + GridLineWidth;
    extent.lastColumnNarrowest = extent.lastColumnStep;
    extent.rowStep = DefaultRowHeight + GridLineWidth;
    extent.rowCount = rowCount_;
    extent.fixedRows = FixedRows;
    extent.gridLineWidth = GridLineWidth;
    return settleGridBars(extent, Width - 2 * frameWidth, Height - 2 * frameWidth, scrollBarSize)
        .rowsInView;
}

bool TStringGrid::isSelectable(int col, int row) const {
    return col >= FixedCols && col < ColCount && row >= FixedRows && row < rowCount_;
}

bool TStringGrid::offer(int col, int row) {
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
    if (!canSelect) return false;
    col_ = col;
    row_ = row;
    changed(Change::CurrentCell);
    return true;
}

void TStringGrid::SetRowCount(int rowCount) {
    rowCount = std::max(rowCount, FixedRows + 1);
    if (rowCount == rowCount_) return;
    const int old = rowCount_;
    rowCount_ = rowCount;
    if (!form().Loading() && row_ >= rowCount_) {
        try {
            offer(col_, rowCount_ - 1);
        } catch (...) {
            rowCount_ = old;
            throw;
        }
    }
    changed(Change::RowCount);
}

bool TStringGrid::userMouseDown(int col, int row) {
    if (!userCanReach()) return false;
    if (isSelectable(col, row)) application().guard([&] { offer(col, row); });
    return true;
}

bool TStringGrid::userDrag(int col, int row) {
    if (!userCanReach()) return false;
    if (isSelectable(col, row) && (col != col_ || row != row_))
        application().guard([&] { offer(col, row); });
    return true;
}

bool TStringGrid::userKey(GridKey key) {
    if (!userCanReach()) return false;
    int col = col_;
    int row = row_;
    switch (key) {
        // Each pair of keys moves the same distance, back or forth.
        case GridKey::Up:
        case GridKey::Down:
            row += key == GridKey::Down ? 1 : -1;
            break;
        case GridKey::Left:
        case GridKey::Right:
            col += key == GridKey::Right ? 1 : -1;
            break;
        case GridKey::PageUp:
        case GridKey::PageDown:
            row += key == GridKey::PageDown ? pageHeight() : -pageHeight();
            break;
        case GridKey::Home:
            col = FixedCols;
            break;
        case GridKey::End:
            col = ColCount - 1;
            break;
        case GridKey::CtrlHome:
            col = FixedCols;
            row = FixedRows;
            break;
        case GridKey::CtrlEnd:
            col = ColCount - 1;
            row = rowCount_ - 1;
            break;
        case GridKey::WheelUp:
            // The wheel moves one row and does nothing at the first row.
            if (row_ <= FixedRows) return true;
            --row;
            break;
        case GridKey::WheelDown:
            if (row_ >= rowCount_ - 1) return true;
            ++row;
            break;
    }
    col = std::clamp(col, FixedCols, ColCount - 1);
    row = std::clamp(row, FixedRows, rowCount_ - 1);
    if (col != col_ || row != row_) application().guard([&] { offer(col, row); });
    return true;
}

}  // namespace toolkit
