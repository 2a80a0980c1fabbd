#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <QTimer>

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

    // Tells the views what changed since the last call, in one step.
    void refresh(bool cellsChanged);

    // The model's row of a data row, and back; -1 when it has none.
    int gridRow(int modelRow) const { return modelRow + grid_.FixedRows; }
    int modelRow(int gridRow) const;

private:
    const toolkit::TStringGrid& grid_;
    // The data rows the views know of; follows RowCount at each refresh.
    int shownRows_;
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
    void flush();

    const toolkit::TStringGrid& control() const { return grid_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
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

    toolkit::TStringGrid& grid_;
    Settler& settler_;
    GridModel model_;
    view_support::GridChanges changes_;
    bool flushQueued_ = false;
    bool dragging_ = false;
    // True while the grid shows the model's cell: its own selection changes.
    bool showing_ = false;
    QPoint dragAt_;
    QTimer dragScroll_;
    view_support::WheelNotches wheel_;
    view_support::Scale scale_;
};

}  // namespace view_qt
