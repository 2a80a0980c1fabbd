#pragma once

#include <string>
#include <vector>

#include "toolkit/string_grid.h"
#include "view_support/grid_changes.h"
#include "view_support/grid_layout.h"
#include "view_web/binding.h"

namespace view_web {

// The string grid: a scrolling element with the role grid, a sticky header
// row and the current cell as its active descendant. Only the rows in view
// (and a few beyond) have elements, placed at their rows' places in a body
// as tall as all rows, so that a recalculation that rewrites 512 rows writes
// only those; the rest come as the grid scrolls. Every move of the current
// cell, by mouse, keys or wheel, goes to the model, which may refuse it; the
// grid shows the model's current cell and scrolls it into view when it
// moved. Changes are collected and shown once per user action.
class Grid : public Binding {
public:
    Grid(toolkit::TStringGrid& grid, Settler& settler, const view_support::Scale& scale, int width,
         int height);

    val element() const override { return scroller_; }
    val focusElement() const override { return body_; }
    void syncEnabled(bool enabled) override;
    void sync(toolkit::Change change) override;
    void flush() override;

private:
    struct ShownRow {
        val row;
        std::vector<val> cells;
        // Each cell's one text node: writing its data is cheaper than
        // replacing the cell's content.
        std::vector<val> textNodes;
        std::vector<std::string> texts;
        int gridRow = -1;
        // The column whose cell shows as the current one, or -1.
        int currentCol = -1;
    };

    // Writes the rows in view: their places, texts and the current cell.
    void render();
    void orderRows();
    void showRow(ShownRow& shown, int gridRow);
    void placeCells(ShownRow& shown);
    void fitColumns();
    void scrollToCurrent();
    // The cell under a mouse event; false outside the data rows.
    bool cellAt(const val& event, int& col, int& row) const;
    void press(val event);
    void drag(val event);
    void key(val event);
    void wheel(val event);
    ShownRow makeRow(bool header);
    std::string cellId(int col, int row) const;
    int rowStep() const;

    toolkit::TStringGrid& grid_;
    Settler& settler_;
    view_support::Scale scale_;
    Listeners listeners_;
    val scroller_;
    val body_;
    std::vector<ShownRow> header_;
    std::vector<ShownRow> rows_;
    std::vector<int> columnLeft_;
    std::vector<int> columnWidth_;
    bool fitted_ = false;
    // The scroller's inner height and scroll position as last read, kept so
    // that showing a change never waits for a layout of the page.
    int clientHeight_ = 0;
    int scrollTop_ = 0;
    // The row count and active descendant the body shows, -1 and none at first.
    int shownRowCount_ = -1;
    std::string activeDescendant_;
    view_support::GridChanges changes_ = view_support::GridChanges::all();
    bool dragging_ = false;
    view_support::WheelNotches wheel_;
};

}  // namespace view_web
