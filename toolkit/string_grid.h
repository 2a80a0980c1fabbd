#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/control.h"

namespace toolkit {

enum class GridKey {
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Home,
    End,
    CtrlHome,
    CtrlEnd,
    WheelUp,
    WheelDown,
};

// What the scroll bars of a grid depend on, in one unit (the description's
// or the screen's pixels). A step is a row or column and its grid line.
struct GridExtent {
    // The columns' steps, laid out as described, and the last one's.
    int columnsWidth = 0;
    int lastColumnStep = 0;
    // The narrowest the last column's step becomes to spare a horizontal
    // bar: lastColumnStep where it never gives way, down to 1 where it does.
    int lastColumnNarrowest = 0;
    int rowStep = 0;
    // The rows, the fixed ones among them, and the grid line's width.
    int rowCount = 0, fixedRows = 0, gridLineWidth = 0;
};

// The scroll bars of a grid with this much room inside its frame. Each bar
// takes room from the other direction, so they are settled together; the
// last column gives way by `shortfall`, down to its narrowest, rather than a
// horizontal bar coming up for a little.
struct GridBars {
    bool vertical = false;
    bool horizontal = false;
    int shortfall = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int rowsInView = 1;  // whole data rows below the fixed rows; one at least
};
GridBars settleGridBars(const GridExtent& grid, int fullWidth, int fullHeight, int barSize);
// Whole data rows below the fixed rows of a client area this high; one at least.
int rowsInView(const GridExtent& grid, int clientHeight);

// A grid of texts with one current cell and no editing. Every move of the
// current cell is first offered to OnSelectCell, which may refuse it.
class TStringGrid : public TControl {
public:
    using TSelectCellEvent =
        std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

    TStringGrid(TControl& parent, std::string name)
        : TControl(ControlKind::StringGrid, parent, std::move(name)) {}

    // Description settings.
    int ColCount = 5;
    int FixedRows = 1;
    int FixedCols = 0;
    int DefaultColWidth = 64;
    int DefaultRowHeight = 24;
    int GridLineWidth = 1;
    std::vector<int> ColWidths;
    int colWidth(int col) const;

    TSelectCellEvent OnSelectCell;

    int RowCount() const { return rowCount_; }
    // Rows at or beyond the new count keep their texts. Once the form is
    // loaded, a count that leaves the current cell below the last row offers
    // the cell in the same column on the new last row; a fault there keeps
    // the old count.
    void SetRowCount(int rowCount);

    int Col() const { return col_; }
    int Row() const { return row_; }

    // The cell store keeps every cell ever set, whatever RowCount is.
    const std::string& Cells(int col, int row) const;
    void SetCells(int col, int row, std::string_view text);
    // Empties the row, then fills its cells from left to right with the
    // fields of a comma-separated text; double quotes keep blanks and commas.
    void SetRowCommaText(int row, std::string_view text);
    // The same for fields already split: the row's cells from left to right,
    // the rest emptied, one change heard; fields beyond the columns dropped.
    void SetRowCells(int row, std::initializer_list<std::string_view> fields);
    void ClearRow(int row);
    // Between BeginUpdate and its EndUpdate the cells' changes are told to
    // the views once, at the end, instead of at each write: for a table
    // written row by row. Pairs may nest.
    void BeginUpdate() { ++updating_; }
    void EndUpdate();
    // The row's cells, each followed by CR LF.
    std::string RowText(int row) const;
    bool rowIsBlank(int row) const;

    // Whole rows fully in view below the fixed rows: the paging step.
    int pageHeight() const;

    // The user presses the mouse button on a cell (the current one too); a
    // press on a fixed cell or outside the rows offers nothing.
    bool userMouseDown(int col, int row);
    // The user drags onto a cell other than the current one.
    bool userDrag(int col, int row);
    bool userKey(GridKey key);

private:
    bool offer(int col, int row);
    bool isSelectable(int col, int row) const;
    // The row's cells, at least ColCount of them; the store grows for a
    // row it has not had yet.
    std::vector<std::string>& rowCells(int row) {
        if (row < static_cast<int>(cells_.size()) &&
            static_cast<int>(cells_[row].size()) >= ColCount) {
            return cells_[row];
        }
        return growRow(row);
    }
    std::vector<std::string>& growRow(int row);

    void cellsChanged();

    std::vector<std::vector<std::string>> cells_;
    int updating_ = 0;
    bool cellsChangedInUpdate_ = false;
    int rowCount_ = 5;
    int col_ = 0;
    int row_ = 1;
};

// BeginUpdate and EndUpdate for a scope, the end also when it is left by a fault.
class GridUpdate {
public:
    explicit GridUpdate(TStringGrid& grid) : grid_(grid) { grid_.BeginUpdate(); }
    ~GridUpdate() { grid_.EndUpdate(); }
    GridUpdate(const GridUpdate&) = delete;
    GridUpdate& operator=(const GridUpdate&) = delete;

private:
    TStringGrid& grid_;
};

}  // namespace toolkit
