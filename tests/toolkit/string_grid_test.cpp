// The string grid: its cell store, rows from comma-separated texts, and the
// selection hook that every move of the current cell goes through.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "harness.h"

namespace {

using tktest::Harness;
using tktest::Window;
using Cell = std::pair<int, int>;  // column, row
using Cells = std::vector<Cell>;
using toolkit::GridKey;

// A grid of 3 columns, a header row and rows 1 to 9, laid out like the
// candidate table, on the page showing. Every offer is recorded; `accept`
// decides it.
struct GridFixture {
    Harness h;
    Window w{h.app};
    toolkit::TStringGrid& grid = w.grid;
    Cells offered;
    std::function<bool(Cell)> accept = [](Cell) { return true; };

    GridFixture() {
        grid.ColCount = 3;
        grid.FixedRows = 1;
        grid.Width = 193;
        grid.Height = 104;
        grid.DefaultRowHeight = 16;
        grid.ColWidths = {50, 37, 86};
        grid.SetRowCount(10);
        grid.OnSelectCell = [this](toolkit::TObject*, int col, int row, bool& canSelect) {
            EXPECT_TRUE(canSelect) << "offered with CanSelect false";
            offered.push_back({col, row});
            if (!accept({col, row})) canSelect = false;
        };
        w.open();
    }

    Cell current() const { return {grid.Col(), grid.Row()}; }

    // Makes `cell` current through an accepted press, then forgets the offer.
    void moveTo(Cell cell) {
        grid.userMouseDown(cell.first, cell.second);
        ASSERT_EQ(current(), cell);
        offered.clear();
    }
};

std::string describe(Cell c) {
    return "(" + std::to_string(c.first) + "," + std::to_string(c.second) + ")";
}

TEST(GridCells, KeptForEveryRowWhateverRowCountIs) {
    GridFixture f;
    auto& grid = f.grid;
    EXPECT_EQ(grid.Cells(1, 4), "");
    EXPECT_EQ(grid.Cells(0, 1000), "");
    grid.SetCells(0, 4, "in view");
    grid.SetCells(2, 20, "out of view");
    EXPECT_EQ(grid.Cells(2, 20), "out of view");

    grid.SetRowCount(3);
    EXPECT_EQ(grid.Cells(0, 4), "in view");
    EXPECT_EQ(grid.Cells(2, 20), "out of view");
    grid.SetRowCount(21);
    EXPECT_EQ(grid.Cells(0, 4), "in view");
    EXPECT_EQ(grid.Cells(2, 20), "out of view");

    // A row has ColCount cells.
    grid.SetCells(3, 4, "beyond the columns");
    EXPECT_EQ(grid.Cells(3, 4), "");
    EXPECT_EQ(grid.RowText(4), "in view\r\n\r\n\r\n");
}

TEST(GridCells, RowFromCommaTextReplacesTheWholeRow) {
    struct Case {
        const char* text;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"TH1/TL1,SMOD,\"Quartz frequency\"", {"TH1/TL1", "SMOD", "Quartz frequency"}},
        {"255,1,\"1.8432 MHz\"", {"255", "1", "1.8432 MHz"}},
        {"a b c", {"a", "b", "c"}},  // blanks separate outside quotes
        {"\"a, b\" c", {"a, b", "c", ""}},
        {"  a ,  b  ", {"a", "b", ""}},
        {"1.8432 MHz", {"1.8432", "MHz", ""}},
        {"a", {"a", "", ""}},
        {"a,,c", {"a", "", "c"}},
        {"a,b,", {"a", "b", ""}},
        {"a,b,c,d", {"a", "b", "c"}},  // extra fields are dropped
        {"\"\",x", {"", "x", ""}},
        {"", {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GridFixture f;
        for (int col = 0; col < 3; ++col)
            f.grid.SetCells(col, 2, "old");
        f.grid.SetRowCommaText(2, c.text);
        EXPECT_EQ(
            (std::vector<std::string>{f.grid.Cells(0, 2), f.grid.Cells(1, 2), f.grid.Cells(2, 2)}),
            c.cells);
        EXPECT_EQ(f.grid.Cells(3, 2), "");
    }
}

TEST(GridCells, RowFromFieldsReplacesTheWholeRow) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> fields;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"one field a cell", {"255", "1", "1.8432 MHz"}, {"255", "1", "1.8432 MHz"}},
        {"fields kept as they are", {" a, b ", "\"", ""}, {" a, b ", "\"", ""}},
        {"missing fields empty their cells", {"a"}, {"a", "", ""}},
        {"no fields", {}, {"", "", ""}},
        {"extra fields are dropped", {"a", "b", "c", "d"}, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridFixture f;
        for (const int row : {2, 40}) {
            for (int col = 0; col < 3; ++col)
                f.grid.SetCells(col, row, "old");
            f.grid.SetRowCells(row, c.fields);
            EXPECT_EQ((std::vector<std::string>{f.grid.Cells(0, row), f.grid.Cells(1, row),
                                                f.grid.Cells(2, row)}),
                      c.cells);
            EXPECT_EQ(f.grid.Cells(3, row), "");
        }
    }
}

// A text of the cell's own length is copied over the old one in place, by
// pieces that depend on the length; the text may be the cell's own.
TEST(GridCells, RowFromFieldsOfTheCellsOwnLength) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    for (std::size_t length = 0; length <= 20; ++length) {
        SCOPED_TRACE(length);
        GridFixture f;
        const std::string text = letters.substr(0, length);
        const std::string old(length, '-');
        f.grid.SetRowCells(2, {old, old, old});
        f.grid.SetRowCells(2, {text, "", f.grid.Cells(2, 2)});
        EXPECT_EQ(f.grid.Cells(0, 2), text);
        EXPECT_EQ(f.grid.Cells(1, 2), "");
        EXPECT_EQ(f.grid.Cells(2, 2), old);
    }
}

TEST(GridCells, ClearRowAndRowText) {
    GridFixture f;
    auto& grid = f.grid;
    EXPECT_EQ(grid.RowText(1), "\r\n\r\n\r\n");
    grid.SetRowCommaText(1, "7,0,\"3.6864 MHz\"");
    EXPECT_EQ(grid.RowText(1), "7\r\n0\r\n3.6864 MHz\r\n");
    grid.ClearRow(1);
    EXPECT_EQ(grid.RowText(1), "\r\n\r\n\r\n");
    // Rows out of view too.
    grid.SetRowCommaText(30, "a,b,c");
    EXPECT_EQ(grid.RowText(30), "a\r\nb\r\nc\r\n");
    grid.ClearRow(30);
    EXPECT_EQ(grid.RowText(30), "\r\n\r\n\r\n");
}

// One move by the user from a current cell: what is offered and where the
// current cell ends up.
struct Move {
    const char* name;
    Cell from;
    std::function<void(toolkit::TStringGrid&)> act;
    std::optional<Cell> offered;
    bool refuse = false;
};

void checkMoves(const std::vector<Move>& moves) {
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.name) + " from " + describe(m.from));
        GridFixture f;
        f.moveTo(m.from);
        if (m.refuse) f.accept = [](Cell) { return false; };
        m.act(f.grid);
        EXPECT_EQ(f.offered, m.offered ? Cells{*m.offered} : Cells{});
        EXPECT_EQ(f.current(), m.offered && !m.refuse ? *m.offered : m.from);
    }
}

auto press(int col, int row) {
    return [=](toolkit::TStringGrid& g) { EXPECT_TRUE(g.userMouseDown(col, row)); };
}
auto drag(int col, int row) {
    return [=](toolkit::TStringGrid& g) { EXPECT_TRUE(g.userDrag(col, row)); };
}
auto key(GridKey k) {
    return [=](toolkit::TStringGrid& g) { EXPECT_TRUE(g.userKey(k)); };
}

TEST(GridSelection, MousePressAndDrag) {
    checkMoves({
        {"press another cell", {0, 1}, press(2, 3), Cell{2, 3}},
        {"press the current cell", {2, 3}, press(2, 3), Cell{2, 3}},
        {"press the header row", {2, 3}, press(2, 0), std::nullopt},
        {"press below the last row", {2, 3}, press(2, 10), std::nullopt},
        {"press refused", {2, 3}, press(0, 5), Cell{0, 5}, true},
        {"drag onto another cell", {2, 3}, drag(2, 4), Cell{2, 4}},
        {"drag onto the current cell", {2, 3}, drag(2, 3), std::nullopt},
        {"drag onto the header row", {2, 3}, drag(2, 0), std::nullopt},
        {"drag refused", {2, 3}, drag(1, 4), Cell{1, 4}, true},
    });
}

TEST(GridSelection, KeysAndWheelMoveClampedAndOfferOnlyARealMove) {
    GridFixture probe;
    const int page = probe.grid.pageHeight();
    ASSERT_GT(page, 1);
    ASSERT_LT(page, 4);  // rows 1 to 9 span more than two pages from row 5
    checkMoves({
        {"Up", {1, 5}, key(GridKey::Up), Cell{1, 4}},
        {"Down", {1, 5}, key(GridKey::Down), Cell{1, 6}},
        {"Left", {1, 5}, key(GridKey::Left), Cell{0, 5}},
        {"Right", {1, 5}, key(GridKey::Right), Cell{2, 5}},
        {"PageUp", {1, 5}, key(GridKey::PageUp), Cell{1, 5 - page}},
        {"PageDown", {1, 5}, key(GridKey::PageDown), Cell{1, 5 + page}},
        {"Home", {1, 5}, key(GridKey::Home), Cell{0, 5}},
        {"End", {1, 5}, key(GridKey::End), Cell{2, 5}},
        {"Ctrl+Home", {1, 5}, key(GridKey::CtrlHome), Cell{0, 1}},
        {"Ctrl+End", {1, 5}, key(GridKey::CtrlEnd), Cell{2, 9}},
        {"wheel up", {1, 5}, key(GridKey::WheelUp), Cell{1, 4}},
        {"wheel down", {1, 5}, key(GridKey::WheelDown), Cell{1, 6}},
        // Clamped to the rows below the header.
        {"PageUp near the top", {1, 2}, key(GridKey::PageUp), Cell{1, 1}},
        {"PageDown near the end", {1, 8}, key(GridKey::PageDown), Cell{1, 9}},
        // Nothing to move to: nothing offered, the header row least of all.
        {"Up on the first row", {1, 1}, key(GridKey::Up), std::nullopt},
        {"PageUp on the first row", {1, 1}, key(GridKey::PageUp), std::nullopt},
        {"wheel up on the first row", {1, 1}, key(GridKey::WheelUp), std::nullopt},
        {"Down on the last row", {1, 9}, key(GridKey::Down), std::nullopt},
        {"PageDown on the last row", {1, 9}, key(GridKey::PageDown), std::nullopt},
        {"wheel down on the last row", {1, 9}, key(GridKey::WheelDown), std::nullopt},
        {"Left in the first column", {0, 5}, key(GridKey::Left), std::nullopt},
        {"Home in the first column", {0, 5}, key(GridKey::Home), std::nullopt},
        {"Right in the last column", {2, 5}, key(GridKey::Right), std::nullopt},
        {"End in the last column", {2, 5}, key(GridKey::End), std::nullopt},
        {"Ctrl+Home at the first cell", {0, 1}, key(GridKey::CtrlHome), std::nullopt},
        {"Ctrl+End at the last cell", {2, 9}, key(GridKey::CtrlEnd), std::nullopt},
        // A refused move leaves the current cell.
        {"Left refused", {2, 5}, key(GridKey::Left), Cell{1, 5}, true},
        {"Home refused", {2, 5}, key(GridKey::Home), Cell{0, 5}, true},
        {"End refused", {0, 1}, key(GridKey::End), Cell{2, 1}, true},
        {"wheel down refused", {2, 5}, key(GridKey::WheelDown), Cell{2, 6}, true},
    });
}

TEST(GridSelection, FaultInTheHookOnAUserMoveLeavesTheCurrentCell) {
    GridFixture f;
    f.moveTo({2, 3});
    f.accept = [](Cell) -> bool { throw std::runtime_error("Gleitkomma"); };
    EXPECT_TRUE(f.grid.userMouseDown(2, 5));
    EXPECT_TRUE(f.grid.userKey(GridKey::Down));
    EXPECT_EQ(f.current(), (Cell{2, 3}));
    EXPECT_EQ(f.h.reports.size(), 2u);
}

// The forced move: a new RowCount that leaves the current cell below the last
// row offers the same column on the new last row.
TEST(GridForcedMove, OfferedWhenTheCurrentRowFallsBelowTheLastRow) {
    struct Case {
        const char* name;
        Cell from;
        int rowCount;
        std::optional<Cell> offered;
        bool refuse = false;
    };
    const Case cases[] = {
        {"shrunk below the current row", {2, 8}, 5, Cell{2, 4}},
        {"current row just beyond the new last row", {2, 8}, 8, Cell{2, 7}},
        {"same column kept", {1, 3}, 2, Cell{1, 1}},
        {"current row is the new last row", {2, 8}, 9, std::nullopt},
        {"grown", {2, 8}, 20, std::nullopt},
        {"unchanged", {2, 8}, 10, std::nullopt},
        {"refused: the current cell stays below", {2, 8}, 5, Cell{2, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridFixture f;
        f.moveTo(c.from);
        if (c.refuse) f.accept = [](Cell) { return false; };
        f.grid.SetRowCount(c.rowCount);
        EXPECT_EQ(f.grid.RowCount(), c.rowCount);
        EXPECT_EQ(f.offered, c.offered ? Cells{*c.offered} : Cells{});
        EXPECT_EQ(f.current(), c.offered && !c.refuse ? *c.offered : c.from);
        EXPECT_TRUE(f.h.reports.empty());
    }
}

TEST(GridForcedMove, AfterARefusalTheCurrentCellWaitsBelowTheRows) {
    GridFixture f;
    f.moveTo({2, 8});
    f.accept = [](Cell) { return false; };
    f.grid.SetRowCount(2);
    ASSERT_EQ(f.offered, (Cells{{2, 1}}));

    // The same count again does nothing; a count above the current row brings
    // it back into view without asking.
    f.offered.clear();
    f.grid.SetRowCount(2);
    f.grid.SetRowCount(9);
    EXPECT_EQ(f.offered, Cells{});
    EXPECT_EQ(f.current(), (Cell{2, 8}));

    // A later shrink offers its own last row.
    f.accept = [](Cell) { return true; };
    f.grid.SetRowCount(4);
    EXPECT_EQ(f.offered, (Cells{{2, 3}}));
    EXPECT_EQ(f.current(), (Cell{2, 3}));
}

TEST(GridForcedMove, FaultInTheHookKeepsTheOldRowCountAndReachesTheCaller) {
    GridFixture f;
    f.moveTo({2, 8});
    f.accept = [](Cell) -> bool { throw std::runtime_error("Gleitkomma"); };
    EXPECT_THROW(f.grid.SetRowCount(5), std::runtime_error);
    EXPECT_EQ(f.grid.RowCount(), 10);
    EXPECT_EQ(f.current(), (Cell{2, 8}));
    EXPECT_TRUE(f.h.reports.empty());
}

// Only a grid without fixed rows can hold its current row below the last row
// while the form loads; it shows that loading offers nothing.
TEST(GridForcedMove, NothingOfferedWhileTheFormIsLoading) {
    Harness h;
    toolkit::TForm form(h.app, "form");
    toolkit::TStringGrid grid(form, "grid");
    Cells offered;
    grid.OnSelectCell = [&](toolkit::TObject*, int col, int row, bool&) {
        offered.push_back({col, row});
    };
    grid.FixedRows = 0;
    grid.SetRowCount(1);
    EXPECT_EQ(offered, Cells{});
    EXPECT_EQ(grid.Row(), 1);

    h.app.CreateForm(form);
    grid.SetRowCount(2);
    grid.SetRowCount(1);
    EXPECT_EQ(offered, (Cells{{0, 0}}));
}

}  // namespace
