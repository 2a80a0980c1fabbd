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

int GridLayout::shortfallFor(int room) const {
    return std::max(0, GridLayout(grid_, scale_).width() - room);
}

int GridLayout::rowsInView(int clientHeight) const {
    // The last row's grid line may fall outside: the row is whole without it.
    return std::max(1,
                    (clientHeight + grid_.GridLineWidth - grid_.FixedRows * rowStep()) / rowStep());
}

GridLayout::Bars GridLayout::bars(int fullWidth, int fullHeight, int barSize) const {
    Bars bars;
    const int totalHeight = grid_.RowCount() * rowStep();
    bars.vertical = totalHeight > fullHeight;
    const int room = fullWidth - (bars.vertical ? barSize : 0);
    bars.shortfall = shortfallFor(room);
    bars.horizontal = GridLayout(grid_, scale_, bars.shortfall).width() > room;
    if (bars.horizontal) bars.vertical = totalHeight > fullHeight - barSize;
    bars.clientWidth = fullWidth - (bars.vertical ? barSize : 0);
    bars.clientHeight = fullHeight - (bars.horizontal ? barSize : 0);
    bars.rowsInView = rowsInView(bars.clientHeight);
    return bars;
}

}  // namespace view_support
