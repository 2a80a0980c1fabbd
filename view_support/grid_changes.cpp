#include "view_support/grid_changes.h"

namespace view_support {

GridChanges GridChanges::all() {
    GridChanges changes;
    changes.pending_ = {true, true, true};
    return changes;
}

bool GridChanges::note(toolkit::Change change) {
    switch (change) {
        case toolkit::Change::Cells:
            pending_.cells = true;
            return true;
        case toolkit::Change::RowCount:
            pending_.rowCount = true;
            return true;
        case toolkit::Change::CurrentCell:
            pending_.currentCell = true;
            return true;
        default:
            return false;
    }
}

GridChanges::Pending GridChanges::take() {
    const Pending taken = pending_;
    pending_ = {};
    return taken;
}

}  // namespace view_support
