#include "view_web/grid.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "view_web/keys.h"

namespace view_web {

namespace {

// A wheel event's turn in the platforms' units, a notch being 120.
double wheelDelta(const val& event) {
    using view_support::WheelUnit;
    const int mode = event["deltaMode"].as<int>();
    const WheelUnit unit = mode == 1   ? WheelUnit::Line
                           : mode == 2 ? WheelUnit::Page
                                       : WheelUnit::Pixel;
    return view_support::notchDelta(event["deltaY"].as<double>(), unit,
                                    val::global("devicePixelRatio").as<double>());
}

}  // namespace

namespace {
// Rows with elements beyond those in view, above and below.
constexpr int rowsBeyondView = 2;
}  // namespace

Grid::Grid(toolkit::TStringGrid& grid, Settler& settler, const view_support::Scale& scale,
           int width, int height)
    : grid_(grid),
      settler_(settler),
      scale_(scale),
      scroller_(makeElement("div", "grid")),
      body_(makeElement("div", "grid-body")) {
    setAttribute(body_, "role", "grid");
    setAttribute(body_, "aria-colcount", std::to_string(grid.ColCount));
    setAttribute(body_, "aria-readonly", "true");
    setNumber(body_, "tabIndex", 0);
    append(scroller_, body_);
    setBox(scroller_, 0, 0, width, height);
    for (int r = 0; r < grid.FixedRows; ++r) {
        // Header rows are made once and kept apart from rows_, so render does not recycle them.
        // They have no column places yet; fitColumns supplies those.
        header_.push_back(makeRow(true));
        append(body_, header_.back().row);
    }

    listeners_.listen(body_, "mousedown", [this](val event) { press(std::move(event)); });
    listeners_.listen(body_, "mousemove", [this](val event) { drag(std::move(event)); });
    // On the document, because the button may be released outside the grid.
    listeners_.listen(document(), "mouseup", [this](val) { dragging_ = false; });
    listeners_.listen(body_, "keydown", [this](val event) { key(std::move(event)); });
    val active = val::object();
    // wheel calls preventDefault, which browsers ignore in a passive listener.
    active.set("passive", val(false));
    listeners_.listen(
        scroller_, "wheel", [this](val event) { wheel(std::move(event)); }, active);
    val passive = val::object();
    passive.set("passive", val(true));
    listeners_.listen(
        scroller_, "scroll",
        [this](val) {
            scrollTop_ = scroller_["scrollTop"].as<int>();
            render();
        },
        passive);
}

int Grid::rowStep() const {
    return view_support::GridLayout(grid_, scale_).rowStep();
}

// showRow writes this id to the cell and render names it in aria-activedescendant, so both must
// get it from here.
std::string Grid::cellId(int col, int row) const {
    return grid_.Name() + "-" + std::to_string(col) + "-" + std::to_string(row);
}

// A new row has gridRow -1, which makes the first showRow write its index, place and texts in
// full.
Grid::ShownRow Grid::makeRow(bool header) {
    ShownRow shown{makeElement("div", header ? "grid-row grid-header" : "grid-row"), {}, {}, {}};
    setAttribute(shown.row, "role", "row");
    // A header row gets its height here because showRow writes a style for data rows alone.
    if (header) setPixels(shown.row, "height", rowStep());
    for (int col = 0; col < grid_.ColCount; ++col) {
        val cell = makeElement("div", "grid-cell");
        setAttribute(cell, "role", header ? "columnheader" : "gridcell");
        val text = document().call<val>("createTextNode", val(""));
        append(cell, text);
        append(shown.row, cell);
        shown.cells.push_back(cell);
        shown.textNodes.push_back(text);
        shown.texts.emplace_back();
    }
    placeCells(shown);
    return shown;
}

void Grid::sync(toolkit::Change change) {
    changes_.note(change);
}

void Grid::syncEnabled(bool /*enabled*/) {
    showEnabled(scroller_, grid_);
}

void Grid::flush() {
    // A grid whose page was hidden at its first showing is laid out when it can be.
    if (!changes_.any() && fitted_) return;
    const bool moved = changes_.take().currentCell;
    if (!fitted_) fitColumns();
    // Unchanged, the body's height and row count are not written again: a
    // write of the style has the page work out the body's style anew.
    if (grid_.RowCount() != shownRowCount_) {
        shownRowCount_ = grid_.RowCount();
        const int dataRows = std::max(0, shownRowCount_ - grid_.FixedRows);
        setPixels(body_, "height", (grid_.FixedRows + dataRows) * rowStep());
        setAttribute(body_, "aria-rowcount", std::to_string(shownRowCount_));
    }
    if (moved) scrollToCurrent();
    render();
}

// The columns as laid out; beside the vertical scroll bar the last one gives way.
void Grid::fitColumns() {
    // clientWidth leaves out the vertical scroll bar; it is 0 while the page is hidden.
    const int room = scroller_["clientWidth"].as<int>();
    if (room <= 0) return;
    fitted_ = true;
    clientHeight_ = scroller_["clientHeight"].as<int>();
    const view_support::GridLayout natural(grid_, scale_);
    // The natural layout tells how much is missing in this room, and the second layout is built
    // with that shortfall.
    const view_support::GridLayout fitted(grid_, scale_, natural.shortfallFor(room));
    columnLeft_.clear();
    columnWidth_.clear();
    int left = 0;
    for (int col = 0; col < grid_.ColCount; ++col) {
        // Each left edge is the sum of the steps before it: steps of 40, 60 and 50 give 0, 40 and
        // 100.
        columnLeft_.push_back(left);
        columnWidth_.push_back(fitted.columnStep(col));
        left += fitted.columnStep(col);
    }
    setPixels(body_, "width", fitted.width());
    // Rows made before the fit get their places here; rows made later get them in makeRow.
    for (ShownRow& shown : header_)
        placeCells(shown);
    for (ShownRow& shown : rows_)
        placeCells(shown);
}

void Grid::placeCells(ShownRow& shown) {
    // Nothing to place until fitColumns has run.
    if (columnLeft_.empty()) return;
    for (std::size_t c = 0; c < shown.cells.size(); ++c)
        setAttribute(shown.cells[c], "style",
                     "left:" + std::to_string(columnLeft_[c]) +
                         "px;width:" + std::to_string(columnWidth_[c]) + "px");
}

void Grid::showRow(ShownRow& shown, int gridRow) {
    // An element that takes over another grid row needs its index, place, ids and texts written
    // anew; one that stays gets just the texts that differ.
    const bool moved = shown.gridRow != gridRow;
    shown.gridRow = gridRow;
    if (moved) {
        // aria-rowindex counts from 1, so grid row 0 is written as 1.
        setAttribute(shown.row, "aria-rowindex", std::to_string(gridRow + 1));
        if (gridRow >= grid_.FixedRows)
            setAttribute(shown.row, "style",
                         "top:" + std::to_string(gridRow * rowStep()) +
                             "px;height:" + std::to_string(rowStep()) + "px");
    }
    for (int col = 0; col < grid_.ColCount; ++col) {
        const auto c = static_cast<std::size_t>(col);
        val& cell = shown.cells[c];
        if (moved && gridRow >= grid_.FixedRows) setProperty(cell, "id", cellId(col, gridRow));
        const std::string& text = grid_.Cells(col, gridRow);
        if (moved || shown.texts[c] != text) {
            shown.texts[c] = text;
            setProperty(shown.textNodes[c], "data", text);
        }
    }
    // Only a change of the current cell touches the cells' marks.
    const int current = gridRow == grid_.Row() ? grid_.Col() : -1;
    // currentCol belongs to the element, not to the grid row. An element that showed the current
    // cell in column 2 and now takes another row compares -1 with 2, goes on, and loses the old
    // mark.
    if (current == shown.currentCol) return;
    if (shown.currentCol >= 0 && shown.currentCol < grid_.ColCount) {
        val& cell = shown.cells[static_cast<std::size_t>(shown.currentCol)];
        toggleClass(cell, "current", false);
        cell.call<void>("removeAttribute", val("aria-selected"));
    }
    shown.currentCol = current;
    if (current >= 0 && current < grid_.ColCount) {
        val& cell = shown.cells[static_cast<std::size_t>(current)];
        toggleClass(cell, "current", true);
        setAttribute(cell, "aria-selected", "true");
    }
}

void Grid::render() {
    const int step = rowStep();
    const int count = grid_.RowCount();
    const int first =
        std::max(grid_.FixedRows, grid_.FixedRows + scrollTop_ / step - rowsBeyondView);
    const int last =
        std::min(count, grid_.FixedRows + (scrollTop_ + clientHeight_) / step + rowsBeyondView);
    for (int r = 0; r < grid_.FixedRows; ++r)
        showRow(header_[static_cast<std::size_t>(r)], r);
    const auto needed = static_cast<std::size_t>(std::max(0, last - first));
    while (rows_.size() < needed) {
        rows_.push_back(makeRow(false));
        append(body_, rows_.back().row);
    }
    // Rows that stay in view keep their elements; the others take the free ones.
    std::vector<ShownRow*> free;
    std::vector<bool> placed(needed, false);
    for (ShownRow& shown : rows_) {
        if (shown.gridRow >= first && shown.gridRow < last)
            placed[static_cast<std::size_t>(shown.gridRow - first)] = true;
        else
            free.push_back(&shown);
    }
    for (ShownRow& shown : rows_)
        if (shown.gridRow >= first && shown.gridRow < last) showRow(shown, shown.gridRow);
    for (std::size_t k = 0; k < needed; ++k) {
        if (placed[k]) continue;
        ShownRow* shown = free.back();
        free.pop_back();
        setProperty(shown->row["style"], "display", "");
        showRow(*shown, first + static_cast<int>(k));
    }
    for (ShownRow* shown : free) {
        if (shown->gridRow == -1) continue;
        setProperty(shown->row["style"], "display", "none");
        shown->gridRow = -1;
    }
    orderRows();
    const int row = grid_.Row();
    const std::string active =
        row >= first && row < last && grid_.Col() >= 0 && grid_.Col() < grid_.ColCount
            ? cellId(grid_.Col(), row)
            : std::string();
    if (active == activeDescendant_) return;
    activeDescendant_ = active;
    if (active.empty())
        body_.call<void>("removeAttribute", val("aria-activedescendant"));
    else
        setAttribute(body_, "aria-activedescendant", active);
}

// The rows in view stand in the document in their order, which assistive
// tools read. `rows_` is kept in the document's order: the unused rows, then
// those in view; only a row taken for another place moves.
void Grid::orderRows() {
    const auto before = [](const ShownRow& a, const ShownRow& b) { return a.gridRow < b.gridRow; };
    if (std::is_sorted(rows_.begin(), rows_.end(), before)) return;
    std::stable_sort(rows_.begin(), rows_.end(), before);
    for (const ShownRow& shown : rows_)
        if (shown.gridRow >= 0) append(body_, shown.row);
}

// Into view below the sticky header, with as little scrolling as will do.
void Grid::scrollToCurrent() {
    const int row = grid_.Row();
    if (row < grid_.FixedRows || row >= grid_.RowCount()) return;
    const int step = rowStep();
    const int header = step * grid_.FixedRows;
    const int top = row * step;
    // With a step of 18, 1 fixed row and an inner height of 180, going to row 12 from scrollTop_ 0
    // needs 216 + 18 - 180 = 54. Going back to row 2 then gives 36 - 18 = 18, which puts it just
    // below the header.
    if (top - header < scrollTop_)
        scrollTop_ = top - header;
    else if (top + step > scrollTop_ + clientHeight_)
        scrollTop_ = top + step - clientHeight_;
    else
        return;
    // scrollTop_ already holds the new value, so the render that follows in flush need not wait
    // for the scroll event.
    scroller_.set("scrollTop", val(scrollTop_));
}

bool Grid::cellAt(const val& event, int& col, int& row) const {
    const val cell = event["target"].call<val>("closest", val("[role=gridcell]"));
    if (cell.isNull()) return false;
    // The elements are compared one by one because the pool's order says nothing about grid rows.
    // col and row may be written even when the result is false, so callers must go by the result.
    for (const ShownRow& shown : rows_) {
        for (std::size_t c = 0; c < shown.cells.size(); ++c) {
            if (!shown.cells[c].strictlyEquals(cell)) continue;
            col = static_cast<int>(c);
            row = shown.gridRow;
            return row >= grid_.FixedRows && row < grid_.RowCount();
        }
    }
    return false;
}

void Grid::press(val event) {
    if (event["button"].as<int>() != 0) return;
    // Stops the browser from selecting text and from moving the focus itself; the focus is set by
    // hand below.
    event.call<void>("preventDefault");
    if (!grid_.userCanReach()) return;
    val options = val::object();
    // The body is as tall as all rows together, and focusing it could otherwise scroll the grid.
    options.set("preventScroll", val(true));
    body_.call<void>("focus", options);
    dragging_ = true;
    int col = 0;
    int row = 0;
    if (cellAt(event, col, row))
        act(settler_, [&] { return grid_.userMouseDown(col, row); });
    else
        act(settler_, [] { return false; });
}

void Grid::drag(val event) {
    // The held button is checked as well, in case it was released where no mouseup reached the
    // document.
    if (!dragging_ || (event["buttons"].as<int>() & 1) == 0) return;
    int col = 0;
    int row = 0;
    // Moves within the current cell are dropped, so the model is asked when the pointer is over
    // another cell. If it refuses, the next mousemove asks again.
    if (!cellAt(event, col, row) || (col == grid_.Col() && row == grid_.Row())) return;
    act(settler_, [&] { return grid_.userDrag(col, row); });
}

void Grid::key(val event) {
    const auto key = gridKey(keyPress(event));
    if (!key) return;
    event.call<void>("preventDefault");
    act(settler_, [&] { return grid_.userKey(*key); });
}

// Each notch of the wheel moves the current cell one row.
void Grid::wheel(val event) {
    // Comes before the check below, so the wheel does not scroll a grid that the user cannot reach
    // either.
    event.call<void>("preventDefault");
    if (!grid_.userCanReach()) return;
    const int notches = wheel_.turn(wheelDelta(event));
    const toolkit::GridKey key =
        notches > 0 ? toolkit::GridKey::WheelUp : toolkit::GridKey::WheelDown;
    // Three notches make three separate moves, each with its own act. With no full notch the loop
    // does not run, and the key chosen above does not matter.
    for (int i = 0; i < std::abs(notches); ++i)
        act(settler_, [&] { return grid_.userKey(key); });
}

}  // namespace view_web
