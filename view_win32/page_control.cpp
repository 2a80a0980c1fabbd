#include "view_win32/page_control.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "view_win32/text.h"

namespace view_win32 {

namespace {

// The tabs' margins as the classic tab control has them at 96 dpi.
constexpr int tabPaddingX = 4;
constexpr int tabPaddingY = 3;

}  // namespace

PageControl::PageControl(toolkit::TPageControl& pageControl, const Site& site, Showing showing)
    : NativeControl(pageControl, site), pageControl_(pageControl), showing_(std::move(showing)) {
    const Writing::Scope writing(writing_);
    create(site, WC_TABCONTROLW,
           childStyle() | WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS | TCS_MULTILINE, 0, L"");
    SendMessageW(hwnd_, TCM_SETPADDING, 0,
                 MAKELPARAM(site.metrics.forDpi(tabPaddingX), site.metrics.forDpi(tabPaddingY)));
    int index = 0;
    for (const toolkit::TTabSheet* sheet : pageControl.pages()) {
        // A local copy, because the item takes a pointer to non-const text that must stay valid
        // until the insert message returns.
        std::wstring title = widen(sheet->Caption);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = title.data();
        SendMessageW(hwnd_, TCM_INSERTITEMW, static_cast<WPARAM>(index++),
                     reinterpret_cast<LPARAM>(&item));
    }
}

void PageControl::sync(toolkit::Change change) {
    if (change == toolkit::Change::ActivePage) showPages();
}

void PageControl::notify(UINT code) {
    if (code != static_cast<UINT>(TCN_SELCHANGE)) return;
    const auto& pages = pageControl_.pages();
    const int index = static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0));
    // The index is -1 when no tab is selected, so it is checked before it is used on the pages.
    if (index >= 0 && index < static_cast<int>(pages.size()))
        act(settler_,
            [&] { return pageControl_.userSelectPage(*pages[static_cast<std::size_t>(index)]); });
    // The tab shows the model's page, whatever became of the choice.
    showPages();
}

void PageControl::showPages() {
    const toolkit::TTabSheet* active = pageControl_.ActivePage();
    if (active != nullptr) showing_(*active);
    const auto& sheets = pageControl_.pages();
    // With no active page, find returns the end, and the next line replaces that index by -1,
    // which clears the selection.
    const auto index = std::find(sheets.begin(), sheets.end(), active) - sheets.begin();
    const int shownIndex = active == nullptr ? -1 : static_cast<int>(index);
    if (static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)) != shownIndex)
        SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(shownIndex), 0);
    // The row of the chosen tab moves next to the page: the page area moves.
    for (Page* page : pages_)
        page->fit();
    // The form moves its focus off a page it hides once the page is hidden.
    for (Page* page : pages_) {
        page->shown_ = &page->control() == active;
        if (page->shown_) {
            SetWindowPos(page->handle(), HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else if (IsWindowVisible(page->handle())) {
            // Only a page that was visible gets here, so focusMayMove is not called for pages that
            // were hidden already.
            ShowWindow(page->handle(), SW_HIDE);
            action_.focusMayMove();
        }
    }
    // Tab control below the pages, whichever was raised.
    SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool Page::registerClass(HINSTANCE instance) {
    WNDCLASSEXW page{};
    page.cbSize = sizeof(page);
    page.lpfnWndProc = &Page::procedure;
    page.hInstance = instance;
    page.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    page.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    page.lpszClassName = className;
    return RegisterClassExW(&page) != 0;
}

Page::Page(toolkit::TTabSheet& sheet, PageControl& tabs, const Site& site)
    : NativeControl(sheet, site), tabs_(tabs) {
    {
        const Writing::Scope writing(writing_);
        // Hidden until its page is the active one.
        create(site, className, WS_CHILD | WS_GROUP | (sheet.Enabled() ? 0 : WS_DISABLED),
               WS_EX_CONTROLPARENT, widen(sheet.Caption));
    }
    // Needs the window made above. The page is placed before addPage makes it known to the tab
    // control.
    fit();
    tabs.addPage(*this);
}

void Page::fit() {
    HWND tabs = tabs_.handle();
    RECT area{};
    GetClientRect(tabs, &area);
    // With FALSE the message turns the control's whole rectangle into the area left for a page
    // below or beside the tabs.
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    // The area is in the tab control's coordinates, while SetWindowPos expects those of the page's
    // parent. The count of 2 maps both corners of the rectangle.
    MapWindowPoints(tabs, GetParent(hwnd_), reinterpret_cast<POINT*>(&area), 2);
    SetWindowPos(hwnd_, nullptr, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK Page::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            // Controls on a page send these messages to the page as their parent. They are passed
            // on to the top-level window and its answer is returned, since the colour messages
            // need the brush it gives.
            return SendMessageW(GetAncestor(hwnd, GA_ROOT), message, wParam, lParam);
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace view_win32
