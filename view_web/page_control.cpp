#include "view_web/page_control.h"

#include <algorithm>

#include "toolkit/field_names.h"
#include "view_support/page_tabs.h"

namespace view_web {

using view_support::pageInset;
using view_support::tabExtraHeight;
using view_support::tabPadding;

// The settler is held by reference in the tab listeners, so it has to outlive them.
PageControl::PageControl(toolkit::TPageControl& pageControl, Settler& settler,
                         const WindowFont& font, int width, int height)
    : pageControl_(pageControl),
      font_(font),
      element_(makeElement("div", "page-control")),
      row_(makeElement("div", "tab-row")),
      frame_(makeElement("div", "page-frame")),
      width_(width),
      height_(height) {
    setAttribute(row_, "role", "tablist");
    setAttribute(row_, "aria-label", toolkit::fieldName(pageControl).name);
    element_.call<void>("append", frame_, row_);
    for (toolkit::TTabSheet* sheet : pageControl.pages()) {
        val tab = makeElement("div", "tab");
        const std::string caption = toolkit::plainCaption(sheet->Caption);
        // Tab and page refer to each other by these ids: the sheet's name for the page, and the
        // name with "-tab" for its tab.
        setProperty(tab, "id", sheet->Name() + "-tab");
        setAttribute(tab, "role", "tab");
        setAttribute(tab, "aria-controls", sheet->Name());
        setProperty(tab, "textContent", caption);
        val page = makeElement("div", "page");
        setProperty(page, "id", sheet->Name());
        setAttribute(page, "role", "tabpanel");
        setAttribute(page, "aria-labelledby", sheet->Name() + "-tab");
        setAttribute(page, "data-control", sheet->Name());
        // A tab control switches pages as the button goes down.
        listeners_.listen(tab, "mousedown", [this, sheet, tab, &settler](val event) {
            if (event["button"].as<int>() != 0) return;
            event.call<void>("preventDefault");
            if (!pageControl_.userCanReach()) return;
            // The model has not switched yet, so this focuses the tab that was active before the
            // press.
            focusElement().call<void>("focus");
            act(settler, [&] { return pageControl_.userSelectPage(*sheet); });
        });
        append(row_, tab);
        append(element_, page);
        tabs_.push_back(tab);
        pages_.push_back(page);
    }
    // Gives the first state. Without it no page would be hidden and no tab would have a place.
    sync(toolkit::Change::ActivePage);
}

// Gives -1 for a sheet that is not in the list, a null pointer included.
int PageControl::indexOf(const toolkit::TTabSheet* sheet) const {
    const auto& sheets = pageControl_.pages();
    const auto it = std::find(sheets.begin(), sheets.end(), sheet);
    return it == sheets.end() ? -1 : static_cast<int>(it - sheets.begin());
}

val PageControl::page(const toolkit::TTabSheet& sheet) const {
    // The sheet must belong to this control. For another one, -1 becomes a huge index, which at()
    // rejects instead of returning a wrong page.
    return pages_.at(static_cast<std::size_t>(indexOf(&sheet)));
}

val PageControl::focusElement() const {
    const int active = indexOf(pageControl_.ActivePage());
    // With no active page, the row of tabs stands in for the tab.
    return active >= 0 ? tabs_[static_cast<std::size_t>(active)] : row_;
}

void PageControl::syncEnabled(bool /*enabled*/) {
    showEnabled(element_, pageControl_);
}

void PageControl::sync(toolkit::Change change) {
    if (change != toolkit::Change::ActivePage) return;
    const int active = indexOf(pageControl_.ActivePage());
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const bool selected = static_cast<int>(i) == active;
        setAttribute(tabs_[i], "aria-selected", selected ? "true" : "false");
        setNumber(tabs_[i], "tabIndex", selected ? 0 : -1);
        toggleClass(tabs_[i], "selected", selected);
        setFlag(pages_[i], "hidden", !selected);
    }
    arrange();
}

void PageControl::arrange() {
    if (tabs_.empty()) return;
    const int tabHeight = font_.lineHeight() + tabExtraHeight;
    std::vector<int> widths;
    for (const toolkit::TTabSheet* sheet : pageControl_.pages())
        widths.push_back(font_.width(toolkit::plainCaption(sheet->Caption)) + 2 * tabPadding);
    std::vector<std::vector<std::size_t>> rows(1);
    int used = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // A tab that no longer fits starts a new row, but a row takes at least one tab, however
        // wide. In a width of 200, tabs of 90, 80 and 70 give the rows {90, 80} and {70}.
        if (!rows.back().empty() && used + widths[i] > width_) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(i);
        used += widths[i];
    }
    // The rows turn so that the one with the active tab lies next to the page.
    const auto active = static_cast<std::size_t>(std::max(0, indexOf(pageControl_.ActivePage())));
    const auto activeRow = std::find_if(rows.begin(), rows.end(), [&](const auto& row) {
        return std::find(row.begin(), row.end(), active) != row.end();
    });
    // The row after the active one becomes the first, so the active row ends up last, at the
    // bottom. Rows A, B, C with the active tab in A become B, C, A; if it is in C, nothing moves.
    if (activeRow != rows.end()) std::rotate(rows.begin(), activeRow + 1, rows.end());

    int y = 0;
    for (const auto& row : rows) {
        int natural = 0;
        for (std::size_t i : row)
            natural += widths[i];
        // Every row fills the width; the room left is shared out evenly.
        const int count = static_cast<int>(row.size());
        // Zero when a single tab is wider than the control, so that it is not given a negative
        // share.
        const int extra = std::max(0, width_ - natural);
        int x = 0;
        for (int k = 0; k < count; ++k) {
            const std::size_t i = row[static_cast<std::size_t>(k)];
            // The remainder goes to the first tabs, one pixel each: 32 spare pixels over 3 tabs
            // add 11, 11 and 10, so the row ends exactly at the width.
            const int w = widths[i] + extra / count + (k < extra % count ? 1 : 0);
            setBox(tabs_[i], x, y, w, tabHeight);
            x += w;
        }
        y += tabHeight;
    }
    // y is now the height of all tab rows together; the frame and the pages take what is left
    // below it.
    setBox(row_, 0, 0, width_, y);
    setBox(frame_, 0, y, width_, height_ - y);
    // Hidden pages get their boxes too. The inset applies on both sides, hence twice in the width
    // and the height.
    for (val& page : pages_)
        setBox(page, pageInset, y + pageInset, width_ - 2 * pageInset, height_ - y - 2 * pageInset);
}

}  // namespace view_web
