#pragma once

#include "toolkit/string_grid.h"
#include "view_support/design.h"
#include "view_support/wheel.h"

namespace view_support {

// The string grid's layout in pixels. Each row and column is a cell and the
// grid line after it. The columns are laid out as described, a little wider
// than the room beside a vertical scroll bar: the last column gives way by
// `shortfall` (keeping one pixel at least) rather than a horizontal bar
// coming up for a few pixels.
class GridLayout {
public:
    GridLayout(const toolkit::TStringGrid& grid, const Scale& scale, int shortfall = 0)
        : grid_(grid), scale_(scale), shortfall_(shortfall) {}

    int rowStep() const { return scale_.scaled(grid_.DefaultRowHeight) + grid_.GridLineWidth; }
    int columnStep(int col) const;
    // All columns as laid out.
    int width() const;
    // What the last column gives way for the columns to fit `room`.
    int shortfallFor(int room) const;
    // Whole data rows in view below the fixed rows of a client area this
    // high; one at least.
    int rowsInView(int clientHeight) const;

    // The scroll bars of a grid with this much room inside its frame, bars
    // `barSize` wide, settled as the toolkit's paging step settles them.
    using Bars = toolkit::GridBars;
    Bars bars(int fullWidth, int fullHeight, int barSize) const;

private:
    // The grid in pixels, its columns as described.
    toolkit::GridExtent extent() const;

    const toolkit::TStringGrid& grid_;
    Scale scale_;
    int shortfall_;
};

}  // namespace view_support
