#pragma once

#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QTableView>
#include <QTimer>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/string_grid.h"
#include "view_qt/binding.h"
#include "view_qt/metrics.h"
#include "view_support/grid_changes.h"
#include "view_support/grid_layout.h"

namespace view_qt {

// The grid's cells as Qt reads them: the fixed row is the header, the rows
// below it up to RowCount the data rows. It holds no texts of its own, so a
// table of any length costs nothing until it is drawn.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(const toolkit::TStringGrid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Tells the views what changed since the last call, in one step. The
    // header hears of a change only when one of its captions changed.
    void refresh(bool cellsChanged);

    // The model's row of a data row, and back; -1 when it has none.
    int gridRow(int modelRow) const { return modelRow + grid_.FixedRows; }
    int modelRow(int gridRow) const;

private:
    const toolkit::TStringGrid& grid_;
    // The data rows the views know of; follows RowCount at each refresh.
    int shownRows_;
    // The header's captions as the views last heard of them.
    std::vector<std::string> captions_;
};

// Draws a cell as Fusion draws an item view's cell (the selection's fill,
// the text on one line cut at the right with an ellipsis, the focus frame),
// with the same pixels, without the generic delegate's layout of icons,
// check boxes and wrapped lines, which the grid's cells never have. It keeps
// the text it last drew in each cell, so that a change of the table repaints
// only the cells whose text changed.
class CellPainter : public QAbstractItemDelegate {
public:
    CellPainter(const toolkit::TStringGrid& grid, const GridModel& model);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // True when the grid's cell holds another text than the one last drawn
    // there (or was never drawn).
    bool changed(int col, int gridRow) const;

private:
    int key(int col, int gridRow) const { return gridRow * grid_.ColCount + col; }

    const toolkit::TStringGrid& grid_;
    const GridModel& model_;
    mutable std::unordered_map<int, std::string> drawn_;
};

// The string grid. Every move of the current cell, by mouse, keys or wheel,
// goes to the model, which may refuse it; the widget shows the model's
// current cell and scrolls it into view when it moved.
class GridView : public QTableView, public Binding {
public:
    GridView(toolkit::TStringGrid& grid, Settler& settler, const Metrics& metrics, QWidget& parent);

    QWidget& widget() override { return *this; }
    // Changes are collected and shown by flush, once per user action.
    void sync(toolkit::Change change) override;
    void flush() override;

    const toolkit::TStringGrid& control() const { return grid_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void pressAt(const QPoint& position);
    // While a drag is held above or below the rows in view, the grid scrolls
    // a row at each tick and the drag reaches the row at the edge.
    void dragScrollStep();
    void showCurrentCell(bool scroll);
    void scheduleFlush();
    void fitColumns();
    // Repaints the cells in view whose text is not the one drawn there.
    void repaintChangedCells();

    toolkit::TStringGrid& grid_;
    Settler& settler_;
    GridModel model_;
    CellPainter cellPainter_;
    view_support::GridChanges changes_;
    bool flushQueued_ = false;
    bool dragging_ = false;
    // True while the grid shows the model's cell: its own selection changes.
    bool showing_ = false;
    // True while a flush tells the views of new texts: the grid repaints the
    // changed cells itself, not the whole table.
    bool repaintsChangedCells_ = false;
    QPoint dragAt_;
    QTimer dragScroll_;
    view_support::WheelNotches wheel_;
    view_support::Scale scale_;
};

}  // namespace view_qt
