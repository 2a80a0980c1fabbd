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

private:
    friend class TTabSheet;
    friend class TForm;
    void addPage(TTabSheet& page) { pages_.push_back(&page); }
    void windowShown();
    void runPageEvent(TTabSheet& page, const TNotifyEvent& event);

    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
    // The page on the screen during a switch, which can differ from the
    // recorded active page while OnShow and OnHide run.
    TTabSheet* shown_ = nullptr;
};

}  // namespace toolkit
