#pragma once

#include <vector>

#include "toolkit/page_control.h"
#include "view_web/binding.h"
#include "view_web/text_width.h"

namespace view_web {

// The page control: a tablist over one tabpanel per tab sheet. The tabs wrap
// onto further rows when they do not fit the width, each row filling it, and
// the row with the active tab lies next to the page. The active tab takes
// the focus for the page control; pages not in front are hidden, from
// assistive tools too.
class PageControl : public Binding {
public:
    PageControl(toolkit::TPageControl& pageControl, Settler& settler, const WindowFont& font,
                int width, int height);

    val element() const override { return element_; }
    val focusElement() const override;
    void syncEnabled(bool enabled) override;
    void sync(toolkit::Change change) override;

    // The element of a page, which holds its controls.
    val page(const toolkit::TTabSheet& sheet) const;

private:
    void arrange();
    int indexOf(const toolkit::TTabSheet* sheet) const;

    toolkit::TPageControl& pageControl_;
    const WindowFont& font_;
    Listeners listeners_;
    val element_;
    val row_;
    val frame_;
    std::vector<val> tabs_;
    std::vector<val> pages_;
    int width_;
    int height_;
};

}  // namespace view_web
