#include "view_support/grid_layout.h"

#include <algorithm>

namespace view_support {

int GridLayout::columnStep(int col) const {
    const int step = scale_.scaled(grid_.colWidth(col)) + grid_.GridLineWidth;
    return col == grid_.ColCount - 1 ? std::max(1, step - shortfall_) : step;
}

int GridLayout::width() const {
    int width = 0;
    for (int col = 0; col < grid_.ColCount; ++col)
        width += columnStep(col);
    return width;
}

// Measures with a fresh layout that has no shortfall, as this one's last column may be narrowed
// already.
int GridLayout::shortfallFor(int room) const {
    return std::max(0, GridLayout(grid_, scale_).width() - room);
}

toolkit::GridExtent GridLayout::extent() const {
    toolkit::GridExtent extent;
    const GridLayout unnarrowed(grid_, scale_);
    extent.columnsWidth = unnarrowed.width();
    if (grid_.ColCount > 0) {
        extent.lastColumnStep = unnarrowed.columnStep(grid_.ColCount - 1);
        extent.lastColumnNarrowest = 1;
    }
    extent.rowStep = rowStep();
    extent.rowCount = grid_.RowCount();
    extent.fixedRows = grid_.FixedRows;
    extent.gridLineWidth = grid_.GridLineWidth;
    return extent;
}

int GridLayout::rowsInView(int clientHeight) const {
    return toolkit::rowsInView(extent(), clientHeight);
}

GridLayout::Bars GridLayout::bars(int fullWidth, int fullHeight, int barSize) const {
    return toolkit::settleGridBars(extent(), fullWidth, fullHeight, barSize);
}

}  // namespace view_support
