#pragma once

#include <vector>

#include "toolkit/control.h"

namespace toolkit {

class TPageControl;

class TTabSheet : public TControl {
public:
    TTabSheet(TPageControl& parent, std::string name);

    TPageControl& PageControl() const { return pageControl_; }
    // Runs each time the page becomes visible, and when it stops being visible.
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

    // True while this is the page its page control shows.
    bool isVisiblePage() const;

private:
    TPageControl& pageControl_;
};

class TPageControl : public TControl {
public:
    TPageControl(TControl& parent, std::string name);

    bool MultiLine = false;

    const std::vector<TTabSheet*>& pages() const { return pages_; }
    TTabSheet* ActivePage() const { return active_; }

    // Before the window is shown this only records the page. Afterwards it is
    // a page switch: the new page's OnShow, then the old page's OnHide, each
    // ending at its own event, then the new page is recorded.
    void SetActivePage(TTabSheet* page);

    // The user chooses a page by its tab.
    bool userSelectPage(TTabSheet& page);
    // The page after the active one (before it, backward), round at the
    // ends: Ctrl+Tab and Ctrl+Shift+Tab. With no page active, the first (the
    // last).
    bool userSelectNextPage(bool backward);
    // The page beside the active one, not round the ends: the arrow keys on
    // the tab row. At an end nothing changes.
    bool userSelectPageBeside(bool backward);

private:
    friend class TTabSheet;
    friend class TForm;
    void addPage(TTabSheet& page) { pages_.push_back(&page); }
    void windowShown();
    void runPageEvent(TTabSheet& page, const TNotifyEvent& event);
    // The page `step` pages from the active one, or nullptr.
    TTabSheet* pageAt(int step, bool round) const;

    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
    // The page on the screen during a switch, which can differ from the
    // recorded active page while OnShow and OnHide run.
    TTabSheet* shown_ = nullptr;
};

}  // namespace toolkit
