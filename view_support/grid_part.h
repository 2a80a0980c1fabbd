#pragma once

#include "toolkit/control.h"

namespace view_support {

// The part of a string grid's view a change of the grid leaves to show
// again at its next flush; None for a change no grid shows of itself.
enum class GridPart {
    None,
    Cells,
    Rows,
    Current,
};

constexpr GridPart gridPart(toolkit::Change change) {
    switch (change) {
        case toolkit::Change::Cells:
            return GridPart::Cells;
        case toolkit::Change::RowCount:
            return GridPart::Rows;
        case toolkit::Change::CurrentCell:
            return GridPart::Current;
        default:
            return GridPart::None;
    }
}

}  // namespace view_support
