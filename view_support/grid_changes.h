#pragma once

#include "toolkit/control.h"

namespace view_support {

// What the model changed of a grid since its view last showed it: noted by
// the view's sync as the changes come, taken whole by its flush, which
// shows them at once.
class GridChanges {
public:
    struct Pending {
        bool cells = false;
        bool rowCount = false;
        bool currentCell = false;

        bool any() const { return cells || rowCount || currentCell; }
    };

    // Nothing pending yet.
    GridChanges() = default;
    // Everything pending: for a view whose first flush shows the whole grid.
    static GridChanges all();

    // Notes a change of the cells, the row count or the current cell, and
    // says whether it was one; the grid's other changes are the view's own.
    bool note(toolkit::Change change);
    bool any() const { return pending_.any(); }
    // The changes noted, which are then none.
    Pending take();

private:
    Pending pending_;
};

}  // namespace view_support
