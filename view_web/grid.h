#pragma once

#include <string>
#include <vector>

#include "toolkit/string_grid.h"
#include "view_support/grid_layout.h"
#include "view_web/binding.h"

namespace view_web {

// The string grid: a scrolling table with the role grid and a sticky header
// row, its current cell the active descendant. Every move of the current
// cell, by mouse, keys or wheel, goes to the model, which may refuse it; the
// table shows the model's current cell and scrolls it into view when it
// moved. Changes are collected and shown once per user action, and only the
// cells whose texts changed are written.
class Grid : public Binding {
public:
    Grid(toolkit::TStringGrid& grid, Settler& settler, const view_support::Scale& scale, int width,
         int height);

    val element() const override { return scroller_; }
    val focusElement() const override { return table_; }
    void sync(toolkit::Change change) override;
    void flush() override;

private:
    struct ShownRow {
        val row;
        std::vector<val> cells;
        std::vector<std::string> texts;
    };

    void showRows();
    void showCurrentCell(bool scroll);
    void fitColumns();
    // The cell under a mouse event, as grid column and row; false outside the data rows.
    bool cellAt(const val& event, int& col, int& row) const;
    void press(val event);
    void drag(val event);
    void key(val event);
    void wheel(val event);
    ShownRow makeRow(int gridRow, bool header);
    std::string cellId(int col, int row) const;

    toolkit::TStringGrid& grid_;
    Settler& settler_;
    view_support::Scale scale_;
    Listeners listeners_;
    val scroller_;
    val table_;
    val head_;
    val body_;
    std::vector<val> columns_;
    std::vector<ShownRow> rows_;
    int shownRowCount_ = 0;
    int currentCol_ = -1;
    int currentRow_ = -1;
    bool cellsDirty_ = true;
    bool rowsDirty_ = true;
    bool currentDirty_ = true;
    bool dragging_ = false;
    view_support::WheelNotches wheel_;
};

}  // namespace view_web
