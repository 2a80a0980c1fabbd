#include "view_qt/page_control_widget.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "view_qt/focus_mark.h"
#include "view_qt/keys.h"
#include "view_qt/text.h"
#include "view_support/page_tabs.h"

namespace view_qt {

using view_support::pageInset;
using view_support::tabExtraHeight;
using view_support::tabPadding;

TabButton::TabButton(toolkit::TTabSheet& sheet, PageControlWidget& pages, QWidget& parent)
    : QAbstractButton(&parent), sheet_(sheet), pages_(pages) {
    setText(toQString(sheet.Caption));
    setAccessibleName(text());
    setCheckable(true);
    // The tab row takes the focus for all its tabs.
    setFocusPolicy(Qt::NoFocus);
}

QSize TabButton::sizeHint() const {
    if (sizeHint_.isValid()) return sizeHint_;
    const Metrics& metrics = pages_.metrics();
    sizeHint_ = {fontMetrics().horizontalAdvance(text()) + 2 * metrics.scaled(tabPadding),
                 metrics.textHeight() + metrics.scaled(tabExtraHeight)};
    return sizeHint_;
}

void TabButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) sizeHint_ = QSize();
    QAbstractButton::changeEvent(event);
}

void TabButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedNorth;
    option.text = text();
    option.rect = rect();
    option.state &= ~QStyle::State_HasFocus;
    if (isChecked()) {
        option.state |= QStyle::State_Selected;
        if (pages_.tabRow().hasFocus()) option.state |= QStyle::State_HasFocus;
    }
    if (rowCount_ == 1)
        option.position = QStyleOptionTab::OnlyOneTab;
    else if (rowIndex_ == 0)
        option.position = QStyleOptionTab::Beginning;
    else if (rowIndex_ == rowCount_ - 1)
        option.position = QStyleOptionTab::End;
    else
        option.position = QStyleOptionTab::Middle;
    // A style draws a tab that is not the last of its row over the left edge
    // of the next, which stands in a widget of its own here: drawn so, the
    // active tab would lose its right edge. It is drawn whole, inside its own
    // place.
    if (isChecked() && option.position != QStyleOptionTab::OnlyOneTab &&
        option.position != QStyleOptionTab::End)
        option.rect.adjust(0, 0, -style()->pixelMetric(QStyle::PM_TabBarTabOverlap, &option, this),
                           0);
    // The style draws the tab; the caption goes in with this control's own
    // narrow padding, so that the captions fit the rows the layout gives them.
    painter.drawControl(QStyle::CE_TabBarTabShape, option);
    QRect label = rect();
    if (!isChecked())
        label.translate(0, style()->pixelMetric(QStyle::PM_TabBarTabShiftVertical, &option, this));
    painter.drawItemText(label, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                         text(), QPalette::WindowText);
    // The focus mark round the active tab's caption shows from the start,
    // not only once the keyboard has moved the focus.
    if (option.state & QStyle::State_HasFocus)
        drawFocusMark(painter, focusMarkRect(label), palette().color(QPalette::WindowText));
}

// The mark keeps a pixel clear of the caption's letters all round: its lines
// stand two pixels out from where the letters' ink can reach, as the caption
// is centred in `label`.
QRect TabButton::focusMarkRect(const QRect& label) const {
    const QFontMetricsF metrics(font());
    const QRectF line(QPointF(), QSizeF(metrics.horizontalAdvance(text()), metrics.height()));
    const QPointF origin = QRectF(label).center() - line.center();
    const QRectF ink =
        metrics.boundingRect(text()).translated(origin.x(), origin.y() + metrics.ascent());
    const QRect mark(QPoint(static_cast<int>(std::floor(ink.left())) - 2,
                            static_cast<int>(std::floor(ink.top())) - 2),
                     QPoint(static_cast<int>(std::ceil(ink.right())) + 1,
                            static_cast<int>(std::ceil(ink.bottom())) + 1));
    return mark.intersected(rect());
}

void TabButton::nextCheckState() {
    pages_.choose(sheet_);
}

// A tab control switches pages as the button goes down.
void TabButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pages_.tabRow().setFocus(Qt::MouseFocusReason);
    pages_.choose(sheet_);
}

TabRow::TabRow(PageControlWidget& pages, QWidget& parent) : QWidget(&parent), pages_(pages) {
    setFocusPolicy(Qt::StrongFocus);
}

int TabRow::arrange(int width) {
    if (tabs_.empty()) return 0;
    const int tabHeight = tabs_.front()->sizeHint().height();
    std::vector<std::vector<TabButton*>> rows(1);
    int used = 0;
    for (TabButton* tab : tabs_) {
        const int w = tab->sizeHint().width();
        if (!rows.back().empty() && used + w > width) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(tab);
        used += w;
    }
    // The rows turn so that the one with the active tab lies next to the page.
    const auto active = std::find_if(rows.begin(), rows.end(), [](const auto& row) {
        return std::any_of(row.begin(), row.end(), [](TabButton* t) { return t->isChecked(); });
    });
    if (active != rows.end()) std::rotate(rows.begin(), active + 1, rows.end());

    int y = 0;
    for (const auto& row : rows) {
        int natural = 0;
        for (TabButton* tab : row)
            natural += tab->sizeHint().width();
        // Every row fills the width; the room left is shared out evenly.
        const int count = static_cast<int>(row.size());
        const int extra = std::max(0, width - natural);
        int x = 0;
        for (int i = 0; i < count; ++i) {
            const int w = row[i]->sizeHint().width() + extra / count + (i < extra % count ? 1 : 0);
            row[i]->setGeometry(x, y, w, tabHeight);
            row[i]->setRowPosition(i, count);
            row[i]->update();
            x += w;
        }
        y += tabHeight;
    }
    return y;
}

void TabRow::keyPressEvent(QKeyEvent* event) {
    const std::optional<toolkit::FormKey> key = formKey(*event);
    if (!key || !pages_.press(*key)) event->ignore();
}

TabButton* TabRow::activeTab() const {
    const auto it =
        std::find_if(tabs_.begin(), tabs_.end(), [](TabButton* t) { return t->isChecked(); });
    return it == tabs_.end() ? nullptr : *it;
}

// Assistive tools hear the focus on the active tab, where a tab bar has it:
// the row is only where the keys go. Qt reports the row focused after this
// handler has run, so the tab's report follows from the event loop.
void TabRow::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    for (TabButton* tab : tabs_)
        tab->update();
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(
            this, [this] { announceFocus(); }, Qt::QueuedConnection);
}

void TabRow::announceFocus() {
    TabButton* tab = activeTab();
    if (tab == nullptr || !hasFocus()) return;
    QAccessibleEvent focus(tab, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void TabRow::announceChoice(TabButton* left) {
    if (!QAccessible::isActive()) return;
    TabButton* chosen = activeTab();
    if (chosen == left) return;
    for (TabButton* tab : {left, chosen}) {
        if (tab == nullptr) continue;
        QAccessibleEvent change(tab, QAccessible::Selection);
        QAccessible::updateAccessibility(&change);
    }
    announceFocus();
}

void TabRow::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    for (TabButton* tab : tabs_)
        tab->update();
}

PageControlWidget::PageControlWidget(toolkit::TPageControl& pageControl, Settler& settler,
                                     const Metrics& metrics, QWidget& parent)
    : QWidget(&parent),
      pageControl_(pageControl),
      settler_(settler),
      metrics_(metrics),
      row_(new TabRow(*this, *this)),
      stack_(new QStackedWidget(this)) {
    for (toolkit::TTabSheet* sheet : pageControl.pages()) {
        auto* page = new Page(*stack_);
        page->setObjectName(toQString(sheet->Name()));
        stack_->addWidget(page);
        pages_.push_back(page);
        auto* tab = new TabButton(*sheet, *this, *row_);
        row_->addTab(*tab);
    }
    row_->raise();

    // Ctrl+Tab and Ctrl+Shift+Tab reach the form while the focus is anywhere
    // inside the page control, where the form's rules take them; a press
    // that Qt finds ambiguous among a direction's sequences steps all the
    // same.
    for (const PageShortcut& each : pageShortcuts()) {
        auto* s = new QShortcut(this);
        s->setKeys(each.sequences);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        const toolkit::FormKey key = each.key;
        connect(s, &QShortcut::activated, this, [this, key] { press(key); });
        connect(s, &QShortcut::activatedAmbiguously, this, [this, key] { press(key); });
    }

    sync(toolkit::Change::ActivePage);
}

Page& PageControlWidget::page(const toolkit::TTabSheet& sheet) const {
    const auto& sheets = pageControl_.pages();
    const auto it = std::find(sheets.begin(), sheets.end(), &sheet);
    return *pages_.at(static_cast<std::size_t>(it - sheets.begin()));
}

void PageControlWidget::sync(toolkit::Change change) {
    if (change != toolkit::Change::ActivePage) return;
    const toolkit::TTabSheet* active = pageControl_.ActivePage();
    TabButton* left = row_->activeTab();
    // The model keeps exactly one page active; the tabs only show which.
    for (TabButton* tab : row_->tabs())
        tab->setChecked(&tab->sheet() == active);
    if (active != nullptr) stack_->setCurrentWidget(&page(*active));
    arrange();
    row_->announceChoice(left);
}

void PageControlWidget::choose(toolkit::TTabSheet& sheet) {
    act(settler_, [&] { return pageControl_.userSelectPage(sheet); });
}

bool PageControlWidget::press(toolkit::FormKey key) {
    return act(settler_, [&] { return pageControl_.form().userKey(key); });
}

QRect PageControlWidget::frameRect() const {
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    const int top = std::max(0, rowsHeight_ - overlap);
    return {0, top, width(), height() - top};
}

void PageControlWidget::arrange() {
    rowsHeight_ = row_->arrange(width());
    row_->setGeometry(0, 0, width(), rowsHeight_);
    const int inset = metrics_.scaled(pageInset);
    stack_->setGeometry(QRect(0, rowsHeight_, width(), height() - rowsHeight_)
                            .adjusted(inset, inset, -inset, -inset));
    update();
}

void PageControlWidget::resizeEvent(QResizeEvent*) {
    arrange();
}

void PageControlWidget::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    option.rect = frameRect();
    option.shape = QTabBar::RoundedNorth;
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    option.tabBarSize = QSize(width(), rowsHeight_);
    for (TabButton* tab : row_->tabs()) {
        if (tab->isChecked()) option.selectedTabRect = tab->geometry();
    }
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
}

}  // namespace view_qt
