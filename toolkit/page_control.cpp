/*
 * Switches the pages of a page control and runs their OnShow and OnHide events. The switch rests
 * on two pointers: active_ is the recorded page and shown_ the one on the screen. User actions
 * check userCanReach first, then go through SetActivePage, as does a change made by code.
 */
#include "toolkit/page_control.h"

#include <algorithm>

#include "toolkit/application.h"
#include "toolkit/form.h"

namespace toolkit {

TTabSheet::TTabSheet(TPageControl& parent, std::string name)
    : TControl(ControlKind::TabSheet, parent, std::move(name)), pageControl_(parent) {
    parent.addPage(*this);
}

// Both pages of a switch count as visible while OnHide runs: shown_ is then the new page and
// active_ still the old one.
bool TTabSheet::isVisiblePage() const {
    return pageControl_.shown_ == this || pageControl_.active_ == this;
}

TPageControl::TPageControl(TControl& parent, std::string name)
    : TControl(ControlKind::PageControl, parent, std::move(name)) {}

void TPageControl::runPageEvent(TTabSheet& page, const TNotifyEvent& event) {
    if (event) application().guard([&] { event(&page); });
}

void TPageControl::windowShown() {
    if (active_ == nullptr) return;
    shown_ = active_;
    active_->markOnScreen();
    runPageEvent(*active_, active_->OnShow);
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page == active_) return;
    if (!form().Showing()) {
        active_ = page;
        shown_ = nullptr;
        changed(Change::ActivePage);
        return;
    }
    TTabSheet* old = active_;
    if (page != nullptr) {
        shown_ = page;
        page->markOnScreen();
        runPageEvent(*page, page->OnShow);
    }
    if (old != nullptr) runPageEvent(*old, old->OnHide);
    active_ = page;
    shown_ = page;
    changed(Change::ActivePage);
    // This must follow both assignments: until then isVisiblePage is still true for the page being
    // left.
    form().keepFocusReachable();
}

bool TPageControl::userSelectPage(TTabSheet& page) {
    if (&page.PageControl() != this || !userCanReach()) return false;
    application().guard([&] { SetActivePage(&page); });
    return true;
}

TTabSheet* TPageControl::pageAt(int step, bool round) const {
    const auto count = static_cast<long>(pages_.size());
    if (count == 0) return nullptr;
    const long at = std::find(pages_.begin(), pages_.end(), active_) - pages_.begin();
    long next = 0;
    // With no active page, find ends at count. Of three pages, step 1 then gives 0 and step -1
    // gives 2. From the last page, step 1 gives 3, which wraps to 0 or, without round, yields
    // nullptr.
    if (at == count)
        next = step > 0 ? step - 1 : count + step;
    else
        next = at + step;
    if (round) next = ((next % count) + count) % count;
    if (next < 0 || next >= count) return nullptr;
    return pages_[static_cast<std::size_t>(next)];
}

bool TPageControl::userSelectNextPage(bool backward) {
    if (!userCanReach()) return false;
    if (TTabSheet* page = pageAt(backward ? -1 : 1, true)) return userSelectPage(*page);
    return true;
}

bool TPageControl::userSelectPageBeside(bool backward) {
    if (!userCanReach()) return false;
    if (TTabSheet* page = pageAt(backward ? -1 : 1, false)) return userSelectPage(*page);
    return true;
}

}  // namespace toolkit
