#pragma once

#include <QAbstractButton>
#include <QStackedWidget>
#include <QWidget>
#include <vector>

#include "toolkit/form.h"
#include "toolkit/page_control.h"
#include "view_qt/binding.h"
#include "view_qt/metrics.h"

namespace view_qt {

class PageControlWidget;

// The widget of a tab sheet: a plain holder of the page's controls.
class Page : public QWidget, public Binding {
public:
    explicit Page(QWidget& parent) : QWidget(&parent) {}
    QWidget& widget() override { return *this; }
    void sync(toolkit::Change) override {}
};

// One tab, painted by the style's own tab element.
class TabButton : public QAbstractButton {
public:
    TabButton(toolkit::TTabSheet& sheet, PageControlWidget& pages, QWidget& parent);

    toolkit::TTabSheet& sheet() const { return sheet_; }
    QSize sizeHint() const override;
    // Where the tab stands in its row, for the style.
    void setRowPosition(int index, int count) {
        rowIndex_ = index;
        rowCount_ = count;
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A click chooses the page through the model instead of checking the tab.
    void nextCheckState() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Where the focus mark goes round a caption drawn centred in `label`.
    QRect focusMarkRect(const QRect& label) const;

    toolkit::TTabSheet& sheet_;
    PageControlWidget& pages_;
    int rowIndex_ = 0;
    int rowCount_ = 1;
    // The tab rows ask for the size many times over; measuring the caption
    // lays its text out each time. Measured again when the font changes.
    mutable QSize sizeHint_;
};

// The row of tabs: the one focus stop of the page control. The tabs wrap onto
// further rows when they do not fit the width, each row filling the width,
// and the row with the active tab lies next to the page.
class TabRow : public QWidget {
public:
    TabRow(PageControlWidget& pages, QWidget& parent);

    // Lays the tabs out for `width`; returns the height of all rows.
    int arrange(int width);
    const std::vector<TabButton*>& tabs() const { return tabs_; }
    void addTab(TabButton& tab) { tabs_.push_back(&tab); }
    // The tab of the page on show, if any.
    TabButton* activeTab() const;
    // Tells assistive tools that the page of `left` gave way to the active
    // one: the tabs' selection changed, and the focus moved with it while
    // the row has it.
    void announceChoice(TabButton* left);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void announceFocus();

    PageControlWidget& pages_;
    std::vector<TabButton*> tabs_;
};

// The page control: the tab row over a stack with one page per tab sheet.
class PageControlWidget : public QWidget, public Binding {
public:
    PageControlWidget(toolkit::TPageControl& pageControl, Settler& settler, const Metrics& metrics,
                      QWidget& parent);

    QWidget& widget() override { return *this; }
    void sync(toolkit::Change change) override;

    // The widget that holds the controls of a page.
    Page& page(const toolkit::TTabSheet& sheet) const;
    TabRow& tabRow() const { return *row_; }
    const Metrics& metrics() const { return metrics_; }

    // The user chooses a page by its tab, or presses a key of the page
    // control's rules on it; false when the rules leave the key to the widget.
    void choose(toolkit::TTabSheet& sheet);
    bool press(toolkit::FormKey key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void arrange();
    QRect frameRect() const;

    toolkit::TPageControl& pageControl_;
    Settler& settler_;
    const Metrics& metrics_;
    TabRow* row_;
    QStackedWidget* stack_;
    std::vector<Page*> pages_;
    int rowsHeight_ = 0;
};

}  // namespace view_qt
