#pragma once

#include <functional>
#include <vector>

#include "toolkit/page_control.h"
#include "view_win32/binding.h"

namespace view_win32 {

class Page;

// The page control as the platform's tab control, in rows of tabs; its
// pages are windows of their own beside it, above it, as the tab control
// leaves its page area unpainted. It shows the model's active page, and a
// choice of a tab goes to the model.
class PageControl final : public NativeControl {
public:
    // `showing` is told of a page about to be shown, before it is.
    using Showing = std::function<void(const toolkit::TTabSheet& page)>;

    PageControl(toolkit::TPageControl& pageControl, const Site& site, Showing showing);

    void sync(toolkit::Change change) override;
    void notify(UINT code) override;

    void addPage(Page& page) { pages_.push_back(&page); }
    // The tab and the page of the model's active page.
    void showPages();

private:
    toolkit::TPageControl& pageControl_;
    Showing showing_;
    std::vector<Page*> pages_;
};

// A tab sheet: a plain window over the tab control's page area that holds
// the page's controls and passes their notifications on to the window.
class Page final : public NativeControl {
public:
    static constexpr wchar_t className[] = L"TavolinPage";
    static bool registerClass(HINSTANCE instance);

    Page(toolkit::TTabSheet& sheet, PageControl& tabs, const Site& site);

    // The page area moves with the row of the chosen tab.
    void place(const Metrics&) override { fit(); }
    void fit();
    // The page is the one on show in its tab control.
    bool shown() const { return shown_; }

private:
    friend class PageControl;
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    PageControl& tabs_;
    bool shown_ = false;
};

}  // namespace view_win32
