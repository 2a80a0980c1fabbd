#include "view_web/grid.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace view_web {

namespace {

std::optional<toolkit::GridKey> gridKey(const std::string& key, bool control) {
    using toolkit::GridKey;
    if (key == "ArrowUp") return GridKey::Up;
    if (key == "ArrowDown") return GridKey::Down;
    if (key == "ArrowLeft") return GridKey::Left;
    if (key == "ArrowRight") return GridKey::Right;
    if (key == "PageUp") return GridKey::PageUp;
    if (key == "PageDown") return GridKey::PageDown;
    if (key == "Home") return control ? GridKey::CtrlHome : GridKey::Home;
    if (key == "End") return control ? GridKey::CtrlEnd : GridKey::End;
    return std::nullopt;
}

// A wheel event's turn in the platforms' units, a notch being 120: a
// browser reports a notch as 100 pixels, or 3 lines.
int wheelDelta(const val& event) {
    const double delta = event["deltaY"].as<double>();
    switch (event["deltaMode"].as<int>()) {
        case 1:
            return static_cast<int>(std::lround(-delta * 40));
        case 2:
            return static_cast<int>(std::lround(-delta * 120));
        default:
            return static_cast<int>(std::lround(-delta * 1.2));
    }
}

}  // namespace

Grid::Grid(toolkit::TStringGrid& grid, Settler& settler, const view_support::Scale& scale,
           int width, int height)
    : grid_(grid),
      settler_(settler),
      scale_(scale),
      scroller_(makeElement("div", "grid")),
      table_(makeElement("table")),
      head_(makeElement("thead")),
      body_(makeElement("tbody")) {
    table_.call<void>("setAttribute", val("role"), val("grid"));
    table_.call<void>("setAttribute", val("aria-colcount"), val(grid.ColCount));
    table_.call<void>("setAttribute", val("aria-readonly"), val("true"));
    table_.set("tabIndex", val(0));
    val colgroup = makeElement("colgroup");
    for (int col = 0; col < grid.ColCount; ++col) {
        columns_.push_back(makeElement("col"));
        colgroup.call<void>("append", columns_.back());
    }
    table_.call<void>("append", colgroup, head_, body_);
    scroller_.call<void>("append", table_);
    const int rowStep = view_support::GridLayout(grid, scale_).rowStep();
    scroller_["style"].call<void>("setProperty", val("--row-height"),
                                  val(std::to_string(rowStep - grid.GridLineWidth) + "px"));
    setBox(scroller_, 0, 0, width, height);

    listeners_.listen(table_, "mousedown", [this](val event) { press(std::move(event)); });
    listeners_.listen(table_, "mousemove", [this](val event) { drag(std::move(event)); });
    listeners_.listen(document(), "mouseup", [this](val) { dragging_ = false; });
    listeners_.listen(table_, "keydown", [this](val event) { key(std::move(event)); });
    val active = val::object();
    active.set("passive", val(false));
    listeners_.listen(
        scroller_, "wheel", [this](val event) { wheel(std::move(event)); }, active);
}

std::string Grid::cellId(int col, int row) const {
    return grid_.Name() + "-" + std::to_string(col) + "-" + std::to_string(row);
}

Grid::ShownRow Grid::makeRow(int gridRow, bool header) {
    ShownRow shown{makeElement("tr"), {}, {}};
    shown.row.call<void>("setAttribute", val("aria-rowindex"), val(gridRow + 1));
    for (int col = 0; col < grid_.ColCount; ++col) {
        val cell = makeElement(header ? "th" : "td");
        cell.call<void>("setAttribute", val("role"), val(header ? "columnheader" : "gridcell"));
        if (!header) cell.set("id", val(cellId(col, gridRow)));
        shown.row.call<void>("append", cell);
        shown.cells.push_back(cell);
        shown.texts.emplace_back();
    }
    return shown;
}

void Grid::sync(toolkit::Change change) {
    switch (change) {
        case toolkit::Change::Cells:
            cellsDirty_ = true;
            break;
        case toolkit::Change::RowCount:
            rowsDirty_ = true;
            break;
        case toolkit::Change::CurrentCell:
            currentDirty_ = true;
            break;
        case toolkit::Change::Enabled:
            showEnabled(scroller_, grid_);
            break;
        default:
            break;
    }
}

void Grid::flush() {
    if (!cellsDirty_ && !rowsDirty_ && !currentDirty_) return;
    const bool moved = currentDirty_;
    if (cellsDirty_ || rowsDirty_) showRows();
    cellsDirty_ = rowsDirty_ = currentDirty_ = false;
    showCurrentCell(moved);
}

void Grid::showRows() {
    const int count = grid_.RowCount();
    // The fixed rows are the header, the rest the body; rows beyond the
    // count are taken out of the table but kept for when it grows again.
    while (static_cast<int>(rows_.size()) < count) {
        const int gridRow = static_cast<int>(rows_.size());
        rows_.push_back(makeRow(gridRow, gridRow < grid_.FixedRows));
    }
    for (int r = shownRowCount_; r < count; ++r)
        (r < grid_.FixedRows ? head_ : body_)
            .call<void>("append", rows_[static_cast<std::size_t>(r)].row);
    for (int r = count; r < shownRowCount_; ++r)
        rows_[static_cast<std::size_t>(r)].row.call<void>("remove");
    const bool grew = count != shownRowCount_;
    shownRowCount_ = count;
    table_.call<void>("setAttribute", val("aria-rowcount"), val(count));
    for (int r = 0; r < count; ++r) {
        ShownRow& shown = rows_[static_cast<std::size_t>(r)];
        for (int col = 0; col < grid_.ColCount; ++col) {
            const std::string& text = grid_.Cells(col, r);
            std::string& was = shown.texts[static_cast<std::size_t>(col)];
            if (was == text) continue;
            was = text;
            shown.cells[static_cast<std::size_t>(col)].set("textContent", toJs(text));
        }
    }
    if (grew) fitColumns();
}

// The columns as laid out; beside a vertical scroll bar the last one gives way.
void Grid::fitColumns() {
    const view_support::GridLayout natural(grid_, scale_);
    const int room = scroller_["clientWidth"].as<int>();
    const view_support::GridLayout fitted(grid_, scale_, natural.shortfallFor(room));
    for (int col = 0; col < grid_.ColCount; ++col)
        setPixels(columns_[static_cast<std::size_t>(col)], "width", fitted.columnStep(col));
    setPixels(table_, "width", fitted.width());
}

void Grid::showCurrentCell(bool scroll) {
    const int col = grid_.Col();
    const int row = grid_.Row();
    const bool shown =
        row >= grid_.FixedRows && row < shownRowCount_ && col >= 0 && col < grid_.ColCount;
    if (col != currentCol_ || row != currentRow_) {
        if (currentRow_ >= 0 && currentRow_ < static_cast<int>(rows_.size())) {
            val old = rows_[static_cast<std::size_t>(currentRow_)]
                          .cells[static_cast<std::size_t>(currentCol_)];
            old["classList"].call<void>("remove", val("current"));
            old.call<void>("removeAttribute", val("aria-selected"));
        }
        currentCol_ = currentRow_ = -1;
        if (shown) {
            val cell = rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)];
            cell["classList"].call<void>("add", val("current"));
            cell.call<void>("setAttribute", val("aria-selected"), val("true"));
            table_.call<void>("setAttribute", val("aria-activedescendant"), val(cellId(col, row)));
            currentCol_ = col;
            currentRow_ = row;
        } else {
            table_.call<void>("removeAttribute", val("aria-activedescendant"));
        }
    }
    if (!scroll || !shown) return;
    // Into view below the sticky header, as little scrolling as will do.
    const int step = view_support::GridLayout(grid_, scale_).rowStep();
    const int header = step * grid_.FixedRows;
    const int top = header + (row - grid_.FixedRows) * step;
    const int scrollTop = scroller_["scrollTop"].as<int>();
    const int height = scroller_["clientHeight"].as<int>();
    if (top - header < scrollTop)
        scroller_.set("scrollTop", val(top - header));
    else if (top + step > scrollTop + height)
        scroller_.set("scrollTop", val(top + step - height));
}

bool Grid::cellAt(const val& event, int& col, int& row) const {
    const val cell = event["target"].call<val>("closest", val("td"));
    if (cell.isNull()) return false;
    col = cell["cellIndex"].as<int>();
    row = cell["parentElement"]["rowIndex"].as<int>();
    return row >= grid_.FixedRows && row < grid_.RowCount();
}

void Grid::press(val event) {
    if (event["button"].as<int>() != 0) return;
    event.call<void>("preventDefault");
    if (!grid_.userCanReach()) return;
    val options = val::object();
    options.set("preventScroll", val(true));
    table_.call<void>("focus", options);
    dragging_ = true;
    int col = 0;
    int row = 0;
    if (cellAt(event, col, row))
        act(settler_, [&] { return grid_.userMouseDown(col, row); });
    else
        act(settler_, [] { return false; });
}

void Grid::drag(val event) {
    if (!dragging_ || (event["buttons"].as<int>() & 1) == 0) return;
    int col = 0;
    int row = 0;
    if (!cellAt(event, col, row) || (col == grid_.Col() && row == grid_.Row())) return;
    act(settler_, [&] { return grid_.userDrag(col, row); });
}

void Grid::key(val event) {
    const auto key = gridKey(event["key"].as<std::string>(), event["ctrlKey"].as<bool>());
    if (!key) return;
    event.call<void>("preventDefault");
    act(settler_, [&] { return grid_.userKey(*key); });
}

// Each notch of the wheel moves the current cell one row.
void Grid::wheel(val event) {
    event.call<void>("preventDefault");
    if (!grid_.userCanReach()) return;
    const int notches = wheel_.turn(wheelDelta(event));
    const toolkit::GridKey key =
        notches > 0 ? toolkit::GridKey::WheelUp : toolkit::GridKey::WheelDown;
    for (int i = 0; i < std::abs(notches); ++i)
        act(settler_, [&] { return grid_.userKey(key); });
}

}  // namespace view_web
