#include "view_qt/grid_view.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "toolkit/field_names.h"
#include "view_qt/focus_mark.h"
#include "view_qt/keys.h"
#include "view_qt/text.h"

namespace view_qt {

namespace {

// The header row has a fixed height. Qt's size hint would measure each
// section in a bold font, loading a font face of its own just for that. Its
// captions stand as the grid's cells do, this far in from the section's left
// edge, so that they read whole in the columns' widths.
class FixedHeader : public QHeaderView {
public:
    FixedHeader(const Metrics& metrics, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), padding_(metrics.scaled(textPadding)) {}
    QSize sizeHint() const override { return {length(), height()}; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logicalIndex;
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        const QString caption = model()->headerData(logicalIndex, orientation()).toString();
        painter->setPen(palette().color(QPalette::ButtonText));
        // The painter comes with the application's direction; the header's own rules.
        painter->setLayoutDirection(layoutDirection());
        painter->drawText(rect.adjusted(padding_, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          caption);
    }

private:
    static constexpr int textPadding = 2;
    int padding_;
};

}  // namespace

GridModel::GridModel(const toolkit::TStringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent),
      grid_(grid),
      shownRows_(std::max(0, grid.RowCount() - grid.FixedRows)) {
    for (int col = 0; col < grid.ColCount; ++col)
        captions_.push_back(grid.Cells(col, 0));
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.ColCount;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return toQString(grid_.Cells(index.column(), gridRow(index.row())));
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The rows have no header on the screen; their names are for assistive tools.
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0 && section < shownRows_)
            return toQString(toolkit::rowName(grid_, gridRow(section)));
        return {};
    }
    if (role == Qt::DisplayRole) return toQString(grid_.Cells(section, 0));
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

int GridModel::modelRow(int gridRow) const {
    const int row = gridRow - grid_.FixedRows;
    return row >= 0 && row < shownRows_ ? row : -1;
}

void GridModel::refresh(bool cellsChanged) {
    const int rows = std::max(0, grid_.RowCount() - grid_.FixedRows);
    if (rows > shownRows_) {
        beginInsertRows({}, shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
    } else if (rows < shownRows_) {
        beginRemoveRows({}, rows, shownRows_ - 1);
        shownRows_ = rows;
        endRemoveRows();
    }
    if (cellsChanged) {
        if (shownRows_ > 0)
            emit dataChanged(index(0, 0), index(shownRows_ - 1, grid_.ColCount - 1),
                             {Qt::DisplayRole});
        bool captionsChanged = captions_.size() != static_cast<std::size_t>(grid_.ColCount);
        captions_.resize(static_cast<std::size_t>(grid_.ColCount));
        for (int col = 0; col < grid_.ColCount; ++col) {
            std::string& caption = captions_[static_cast<std::size_t>(col)];
            if (caption == grid_.Cells(col, 0)) continue;
            caption = grid_.Cells(col, 0);
            captionsChanged = true;
        }
        if (captionsChanged) emit headerDataChanged(Qt::Horizontal, 0, grid_.ColCount - 1);
    }
}

CellPainter::CellPainter(const toolkit::TStringGrid& grid, const GridModel& model)
    : grid_(grid), model_(model) {}

bool CellPainter::changed(int col, int gridRow) const {
    const auto drawn = drawn_.find(key(col, gridRow));
    return drawn == drawn_.end() || drawn->second != grid_.Cells(col, gridRow);
}

// As QStyle's item view cell: the panel, the text in the colour of the
// cell's state, then the focus frame, all clipped to the cell. The text is
// one line, set in the text area (the cell less the style's margin on each
// side) as a text layout sets it: a line of the font's height aligned in the
// area, the baseline at the font's ascent.
void CellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    const int row = model_.gridRow(index.row());
    const std::string& text = grid_.Cells(index.column(), row);
    drawn_[key(index.column(), row)] = text;
    const QWidget* widget = option.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const bool selected = option.state & QStyle::State_Selected;

    painter->save();
    painter->setClipRect(option.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    const QString shown = toQString(text);
    if (!shown.isEmpty()) {
        QPalette::ColorGroup group =
            option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(
            option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
        const QFontMetricsF metrics(option.font);
        QString line = shown;
        qreal width = metrics.horizontalAdvance(line);
        if (width > area.width()) {
            line = option.fontMetrics.elidedText(shown, option.textElideMode, area.width());
            width = metrics.horizontalAdvance(line);
        }
        const QRect box = QStyle::alignedRect(option.direction, option.displayAlignment,
                                              QSize(area.width(), qRound(metrics.height())), area);
        const Qt::Alignment horizontal =
            QStyle::visualAlignment(option.direction, option.displayAlignment) &
            Qt::AlignHorizontal_Mask;
        qreal x = box.left();
        if (horizontal & Qt::AlignRight)
            x += area.width() - width;
        else if (horizontal & Qt::AlignHCenter)
            x += (area.width() - width) / 2;
        painter->setFont(option.font);
        painter->setLayoutDirection(option.direction);
        painter->drawText(QPointF(x, box.top() + metrics.ascent()), line);
    }
    if (option.state & QStyle::State_HasFocus) {
        // The style places the frame by the cell's content, as its delegate has it.
        QStyleOptionViewItem content = option;
        content.features |= QStyleOptionViewItem::HasDisplay;
        content.text = shown;
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &content, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup group =
            option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor =
            option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

QSize CellPainter::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QString text = toQString(grid_.Cells(index.column(), model_.gridRow(index.row())));
    const QFontMetricsF metrics(option.font);
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + 2 * margin,
            static_cast<int>(std::ceil(metrics.height()))};
}

GridView::GridView(toolkit::TStringGrid& grid, Settler& settler, const Metrics& metrics,
                   QWidget& parent)
    : QTableView(&parent),
      grid_(grid),
      settler_(settler),
      model_(grid, this),
      cellPainter_(grid, model_),
      scale_(metrics.scale()) {
    setHorizontalHeader(new FixedHeader(metrics, this));
    setItemDelegate(&cellPainter_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    // Scrolling follows the model's current cell only, never Qt's own moves.
    setAutoScroll(false);
    setDragEnabled(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setShowGrid(grid.GridLineWidth > 0);
    // The columns fill the grid as laid out; where a style's wider frame or
    // scroll bar leaves less room, the last column gives way (fitColumns)
    // instead of a horizontal scroll bar.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);

    // A section holds its cell and the grid line after it.
    const int rowStep = view_support::GridLayout(grid, scale_).rowStep();
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(0);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(rowStep);
    QHeaderView* header = horizontalHeader();
    header->setVisible(grid.FixedRows > 0);
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setFixedHeight(rowStep * grid.FixedRows);
    // The model comes after the headers are set up: with the 512 rows at
    // start, a row header still in its default mode measures every row.
    setModel(&model_);
    fitColumns();

    showCurrentCell(false);

    // An assistive tool's Toggle of a cell selects it through the selection
    // model: a choice of the cell as a click makes it, which the model may
    // refuse. The grid then shows the model's cell again, chosen or not.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                if (showing_) return;
                const QModelIndexList cells = selected.indexes();
                if (!cells.isEmpty()) {
                    const QModelIndex cell = cells.front();
                    act(settler_, [&] {
                        return grid_.userMouseDown(cell.column(), model_.gridRow(cell.row()));
                    });
                }
                showCurrentCell(false);
            });

    // As often as list views scroll a held drag.
    dragScroll_.setInterval(50);
    connect(&dragScroll_, &QTimer::timeout, this, [this] { dragScrollStep(); });
}

void GridView::fitColumns() {
    const view_support::GridLayout natural(grid_, scale_);
    const view_support::GridLayout fitted(grid_, scale_, natural.shortfallFor(viewport()->width()));
    for (int col = 0; col < grid_.ColCount; ++col) {
        const int width = fitted.columnStep(col);
        if (columnWidth(col) != width) setColumnWidth(col, width);
    }
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitColumns();
}

void GridView::sync(toolkit::Change change) {
    if (changes_.note(change)) scheduleFlush();
}

// Changes that no user action of this view started (a script, the first
// showing) are shown from the event loop, still all at once.
void GridView::scheduleFlush() {
    if (flushQueued_) return;
    flushQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { flush(); }, Qt::QueuedConnection);
}

void GridView::flush() {
    flushQueued_ = false;
    const view_support::GridChanges::Pending changed = changes_.take();
    if (!changed.any()) return;
    if (changed.cells || changed.rowCount) {
        // A change of the row count repaints the whole table as Qt has it.
        const QScopedValueRollback own(repaintsChangedCells_, !changed.rowCount);
        model_.refresh(changed.cells);
    }
    showCurrentCell(changed.currentCell);
    // After the scroll, which moves the cells' pixels with them.
    if (changed.cells) repaintChangedCells();
}

void GridView::repaintChangedCells() {
    const int rows = model_.rowCount();
    const int first = rowAt(0);
    if (rows == 0 || first < 0) return;
    int last = rowAt(viewport()->height() - 1);
    if (last < 0) last = rows - 1;
    QRegion changed;
    for (int row = first; row <= last; ++row) {
        for (int col = 0; col < grid_.ColCount; ++col) {
            if (cellPainter_.changed(col, model_.gridRow(row)))
                changed += visualRect(model_.index(row, col));
        }
    }
    if (!changed.isEmpty()) viewport()->update(changed);
}

void GridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                           const QList<int>& roles) {
    if (!repaintsChangedCells_) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // What Qt's own tells assistive tools, without its repaint of every cell.
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
        event.setFirstRow(topLeft.row());
        event.setFirstColumn(topLeft.column());
        event.setLastRow(bottomRight.row());
        event.setLastColumn(bottomRight.column());
        QAccessible::updateAccessibility(&event);
    }
}

void GridView::showCurrentCell(bool scroll) {
    const QScopedValueRollback showing(showing_, true);
    const int row = model_.modelRow(grid_.Row());
    const QModelIndex current =
        row >= 0 && grid_.Col() < grid_.ColCount ? model_.index(row, grid_.Col()) : QModelIndex();
    QItemSelectionModel& selection = *selectionModel();
    if (current.isValid()) {
        if (selection.selectedIndexes() != QModelIndexList{current})
            selection.select(current, QItemSelectionModel::ClearAndSelect);
    } else if (selection.hasSelection()) {
        selection.clearSelection();
    }
    // Assistive tools read Qt's current cell as the one with the focus: the
    // grid has one only while it has the focus. The chosen cell stays
    // selected all the while.
    const QModelIndex focused = hasFocus() ? current : QModelIndex();
    if (focused != currentIndex())
        selection.setCurrentIndex(focused, QItemSelectionModel::NoUpdate);
    if (scroll && current.isValid()) scrollTo(current, QAbstractItemView::EnsureVisible);
}

void GridView::focusInEvent(QFocusEvent* event) {
    // Before Qt's own handler, which tells assistive tools of the current cell.
    showCurrentCell(false);
    QTableView::focusInEvent(event);
}

void GridView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    showCurrentCell(false);
}

// The current cell of the focused grid carries the focus mark, however the
// grid got the focus.
void GridView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!hasFocus() || !currentIndex().isValid()) return;
    QPainter painter(viewport());
    // Inside the cell, off the grid line at its right and bottom.
    const QRect cell = visualRect(currentIndex());
    drawFocusMark(painter, cell.adjusted(1, 1, -1 - grid_.GridLineWidth, -1 - grid_.GridLineWidth),
                  palette().color(QPalette::HighlightedText));
}

void GridView::pressAt(const QPoint& position) {
    const QModelIndex index = indexAt(position);
    if (index.isValid())
        act(settler_,
            [&] { return grid_.userMouseDown(index.column(), model_.gridRow(index.row())); });
}

void GridView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    dragging_ = true;
    pressAt(event->position().toPoint());
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    dragAt_ = event->position().toPoint();
    const QModelIndex index = indexAt(dragAt_);
    if (index.isValid())
        act(settler_, [&] { return grid_.userDrag(index.column(), model_.gridRow(index.row())); });
    const bool beyond = dragAt_.y() < 0 || dragAt_.y() >= viewport()->height();
    if (!beyond)
        dragScroll_.stop();
    else if (!dragScroll_.isActive())
        dragScroll_.start();
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = false;
    dragScroll_.stop();
}

void GridView::dragScrollStep() {
    if (!dragging_) {
        dragScroll_.stop();
        return;
    }
    const bool down = dragAt_.y() >= viewport()->height();
    verticalScrollBar()->triggerAction(down ? QAbstractSlider::SliderSingleStepAdd
                                            : QAbstractSlider::SliderSingleStepSub);
    const int y = down ? viewport()->height() - 1 : 0;
    const int x = std::clamp(dragAt_.x(), 0, viewport()->width() - 1);
    const QModelIndex index = indexAt(QPoint(x, y));
    if (index.isValid())
        act(settler_, [&] { return grid_.userDrag(index.column(), model_.gridRow(index.row())); });
}

void GridView::keyPressEvent(QKeyEvent* event) {
    const std::optional<toolkit::GridKey> key = gridKey(*event);
    if (!key) {
        event->ignore();
        return;
    }
    act(settler_, [&] { return grid_.userKey(*key); });
}

// Each notch of the wheel moves the current cell one row.
static_assert(view_support::WheelNotches::notch == QWheelEvent::DefaultDeltasPerStep);

void GridView::wheelEvent(QWheelEvent* event) {
    const int notches = wheel_.turn(event->angleDelta().y());
    const toolkit::GridKey key =
        notches > 0 ? toolkit::GridKey::WheelUp : toolkit::GridKey::WheelDown;
    for (int i = 0; i < std::abs(notches); ++i)
        act(settler_, [&] { return grid_.userKey(key); });
    event->accept();
}

}  // namespace view_qt
