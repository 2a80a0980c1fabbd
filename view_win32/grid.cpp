#include "view_win32/grid.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "view_win32/keys.h"
#include "view_win32/text.h"

namespace view_win32 {

namespace {

// Posted to show changes that no user action of this view started.
constexpr UINT flushMessage = WM_APP + 1;
// Space between a cell's left edge and its text.
constexpr int textMargin = 2;

}  // namespace

bool Grid::registerClass(HINSTANCE instance) {
    WNDCLASSEXW type = windowClass(instance);
    type.style = CS_DBLCLKS;
    return RegisterClassExW(&type) != 0;
}

Grid::Grid(toolkit::TStringGrid& grid, const Site& site)
    : Binding(grid),
      grid_(grid),
      settler_(site.settler),
      action_(site.action),
      scale_(site.metrics.scale()),
      font_(site.metrics.font()),
      topRow_(grid.FixedRows) {
    // Messages sent during creation already reach onMessage, so the members it uses must be
    // initialised before this call. The size starts at zero and comes from place.
    create(WS_EX_CLIENTEDGE, L"",
           WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL |
               (grid.Enabled() ? 0 : WS_DISABLED),
           0, 0, 0, 0, site.container, reinterpret_cast<HMENU>(static_cast<INT_PTR>(site.id)),
           site.instance);
    // Its scroll bars come from its size.
    place(site.metrics);
}

// Only stores the values; relayout puts them on the screen. The font is borrowed: Metrics deletes
// it in its destructor, so the grid needs new metrics before the old ones go.
void Grid::useMetrics(const Metrics& metrics) {
    scale_ = metrics.scale();
    font_ = metrics.font();
}

view_support::GridLayout Grid::layout() const {
    return {grid_, scale_, shortfall_};
}

int Grid::rowStep() const {
    return layout().rowStep();
}

int Grid::colStep(int col) const {
    return layout().columnStep(col);
}

int Grid::totalWidth() const {
    return layout().width();
}

int Grid::dataRows() const {
    return std::max(0, grid_.RowCount() - grid_.FixedRows);
}

// Whole data rows that fit below the header.
int Grid::visibleRows() const {
    RECT client{};
    GetClientRect(handle(), &client);
    return layout().rowsInView(client.bottom);
}

void Grid::updateScrollBars() {
    // Showing or hiding one bar changes the room for the other: settle them
    // together, from the size inside the frame.
    RECT window{};
    GetWindowRect(handle(), &window);
    const int frame = 2 * GetSystemMetrics(SM_CXEDGE);
    const int barSize = GetSystemMetrics(SM_CXVSCROLL);
    // This layout is given no shortfall, because the new one is part of what bars returns.
    const view_support::GridLayout::Bars bars =
        view_support::GridLayout(grid_, scale_)
            .bars(window.right - window.left - frame, window.bottom - window.top - frame, barSize);
    // The shortfall changes the width of the last column, so a new value makes the drawn cells out
    // of date.
    if (bars.shortfall != shortfall_) InvalidateRect(handle(), nullptr, FALSE);
    shortfall_ = bars.shortfall;
    const bool vertical = bars.vertical;
    const bool horizontal = bars.horizontal;
    const int clientWidth = bars.clientWidth;
    const int rows = bars.rowsInView;

    // With 21 rows, 1 of them fixed, and room for 8, the last top row is 13, which shows rows 13
    // to 20. When all rows fit, max yields FixedRows, which also keeps the bounds of clamp in
    // order.
    const int lastTop = std::max(grid_.FixedRows, grid_.RowCount() - rows);
    topRow_ = std::clamp(topRow_, grid_.FixedRows, lastTop);
    left_ = std::clamp(left_, 0, std::max(0, totalWidth() - clientWidth));

    ScrollBar bar{};
    // The platform's maximum is inclusive and the thumb stops at max - page + 1. For 20 data rows
    // and a page of 8 that is 19 - 8 + 1 = 12, the position of top row 13 under one fixed row.
    if (vertical) bar = {dataRows() - 1, rows, topRow_ - grid_.FixedRows};
    setScrollBar(SB_VERT, bar, vertical_);
    bar = {};
    if (horizontal) bar = {totalWidth() - 1, std::max(1, clientWidth), left_};
    setScrollBar(SB_HORZ, bar, horizontal_);
}

// The platform redraws a scroll bar on every change, which costs; only a
// changed bar is set.
void Grid::setScrollBar(int which, const ScrollBar& bar, ScrollBar& shown) {
    if (bar.max == shown.max && bar.page == shown.page && bar.position == shown.position &&
        shown.set)
        return;
    // Recorded before the platform is told: showing or hiding a bar resizes the client area, and
    // the WM_SIZE this sends runs updateScrollBars again, which must find this bar already up to
    // date.
    shown = bar;
    // The window is created with both bars, so the first call has to go through even when the bar
    // equals the all-zero defaults; otherwise a bar that is not needed would stay.
    shown.set = true;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = bar.max;
    info.nPage = static_cast<UINT>(bar.page);
    info.nPos = bar.position;
    SetScrollInfo(handle(), which, &info, TRUE);
}

void Grid::scrollIntoView() {
    const int row = grid_.Row();
    if (row >= grid_.FixedRows && row < grid_.RowCount()) {
        const int rows = visibleRows();
        // Scrolls by the least that shows the row. With 8 rows in view and row 15 below them, the
        // top becomes 15 - 8 + 1 = 8, so row 15 is the last one shown.
        if (row < topRow_)
            topRow_ = row;
        else if (row >= topRow_ + rows)
            topRow_ = row - rows + 1;
    }
    const int col = grid_.Col();
    if (col >= 0 && col < grid_.ColCount) {
        int start = 0;
        for (int c = 0; c < col; ++c)
            start += colStep(c);
        RECT client{};
        GetClientRect(handle(), &client);
        const int end = start + colStep(col);
        // A column wider than the view shows its left edge: starting at 100 and ending at 400 in a
        // view of 200, min picks 100 rather than 200.
        if (start < left_)
            left_ = start;
        else if (end > left_ + client.right)
            left_ = std::min(start, end - static_cast<int>(client.right));
    }
}

void Grid::sync(toolkit::Change change) {
    if (!changes_.note(change)) return;
    // A running action flushes as it ends.
    if (!flushQueued_ && !action_.running()) {
        flushQueued_ = true;
        PostMessageW(handle(), flushMessage, 0, 0);
    }
}

void Grid::flush() {
    if (changes_.any()) show(changes_.take().currentCell);
}

void Grid::relayout() {
    show(changes_.take().currentCell);
}

void Grid::show(bool moved) {
    updateScrollBars();
    if (moved) {
        scrollIntoView();
        updateScrollBars();
    }
    InvalidateRect(handle(), nullptr, FALSE);
}

// Callers may pass positions outside the grid, such as a negative top after a page up;
// updateScrollBars brings them back into range before the repaint.
void Grid::scrollTo(int topRow, int left) {
    topRow_ = topRow;
    left_ = left;
    updateScrollBars();
    InvalidateRect(handle(), nullptr, FALSE);
}

bool Grid::cellAt(POINT point, int& col, int& row) const {
    const int step = rowStep();
    if (point.y < 0 || point.x < 0) return false;
    const int line = point.y / step;
    row = line < grid_.FixedRows ? line : topRow_ + line - grid_.FixedRows;
    if (row >= grid_.RowCount()) return false;
    int x = point.x + left_;
    for (col = 0; col < grid_.ColCount; ++col) {
        if (x < colStep(col)) return true;
        x -= colStep(col);
    }
    return false;
}

RECT Grid::cellRect(int col, int row) const {
    const int line = row < grid_.FixedRows ? row : row - topRow_ + grid_.FixedRows;
    int left = -left_;
    for (int c = 0; c < col; ++c)
        left += colStep(c);
    // The right and bottom edges leave out the grid line. With a step of 65 and a line width of 1,
    // column 1 of an unscrolled grid spans 65 to 129, and its line lies at 129.
    RECT rect{left, line * rowStep(), left + colStep(col) - grid_.GridLineWidth,
              (line + 1) * rowStep() - grid_.GridLineWidth};
    return rect;
}

void Grid::paint(HDC dc, const RECT& area) {
    HGDIOBJ oldFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    const int step = rowStep();
    // Whole rows only: a row cut by the bottom edge is left out.
    const int wholeLines = grid_.FixedRows + visibleRows();
    const int lines = std::min(wholeLines, static_cast<int>(area.bottom + step - 1) / step);
    const bool focused = focused_;
    RECT client{};
    GetClientRect(handle(), &client);
    HPEN gridPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DFACE));
    HGDIOBJ oldPen = SelectObject(dc, gridPen);
    for (int line = 0; line < lines; ++line) {
        const bool fixed = line < grid_.FixedRows;
        const int row = fixed ? line : topRow_ + line - grid_.FixedRows;
        if (row >= grid_.RowCount()) break;
        for (int col = 0; col < grid_.ColCount; ++col) {
            RECT cell = cellRect(col, row);
            if (cell.right < area.left || cell.left > area.right) continue;
            const bool current = !fixed && row == grid_.Row() && col == grid_.Col();
            RECT full = cell;
            full.right += grid_.GridLineWidth;
            full.bottom += grid_.GridLineWidth;
            if (fixed) {
                FillRect(dc, &full, GetSysColorBrush(COLOR_3DFACE));
                DrawEdge(dc, &full, BDR_RAISEDINNER, BF_RECT);
            } else {
                FillRect(dc, &cell, GetSysColorBrush(COLOR_WINDOW));
                if (grid_.GridLineWidth > 0) {
                    MoveToEx(dc, cell.right, cell.top, nullptr);
                    LineTo(dc, cell.right, cell.bottom);
                    LineTo(dc, cell.left - 1, cell.bottom);
                }
                if (current) FillRect(dc, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));
            }
            SetTextColor(dc, GetSysColor(current ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            const std::wstring text = widen(grid_.Cells(col, row));
            RECT inner = cell;
            inner.left += textMargin;
            // A text cut by the cell's edge or the scroll bar ends in an
            // ellipsis, as every cut text of the window does.
            inner.right = std::min(inner.right, client.right);
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &inner,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            if (current && focused) DrawFocusRect(dc, &cell);
        }
    }
    // The room right of the last column and below the last row.
    const int right = cellRect(grid_.ColCount - 1, 0).right + grid_.GridLineWidth;
    const int bottom =
        std::min(wholeLines, grid_.FixedRows + std::max(0, grid_.RowCount() - topRow_)) * step;
    const RECT beyond{std::max(right, static_cast<int>(area.left)), area.top, area.right,
                      area.bottom};
    if (beyond.left < beyond.right) FillRect(dc, &beyond, GetSysColorBrush(COLOR_WINDOW));
    const RECT below{area.left, std::max(bottom, static_cast<int>(area.top)),
                     std::min(right, static_cast<int>(area.right)), area.bottom};
    if (below.top < below.bottom) FillRect(dc, &below, GetSysColorBrush(COLOR_WINDOW));
    SelectObject(dc, oldPen);
    DeleteObject(gridPen);
    SelectObject(dc, oldFont);
}

void Grid::key(WPARAM keyCode) {
    const std::optional<toolkit::GridKey> gridKeyPressed = gridKey(keyCode);
    if (gridKeyPressed) act(settler_, [&] { return grid_.userKey(*gridKeyPressed); });
}

// Each notch of the wheel moves the current cell one row.
static_assert(view_support::WheelNotches::notch == WHEEL_DELTA);

void Grid::wheel(int delta) {
    const int notches = wheel_.turn(delta);
    // For 0 notches this picks WheelDown, but the loop then does not run, so the model gets no
    // key.
    const toolkit::GridKey key =
        notches > 0 ? toolkit::GridKey::WheelUp : toolkit::GridKey::WheelDown;
    for (int i = 0; i < std::abs(notches); ++i)
        act(settler_, [&] { return grid_.userKey(key); });
}

// Where the user has dragged the thumb of a scroll bar.
int Grid::trackPosition(int bar) const {
    // The scroll message itself carries only 16 bits of the position; asking for SIF_TRACKPOS
    // gives all 32, which long grids need.
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(handle(), bar, &info);
    return info.nTrackPos;
}

void Grid::vscroll(int request) {
    const int rows = visibleRows();
    int top = topRow_;
    switch (request) {
        case SB_LINEUP:
            --top;
            break;
        case SB_LINEDOWN:
            ++top;
            break;
        case SB_PAGEUP:
            top -= rows;
            break;
        case SB_PAGEDOWN:
            top += rows;
            break;
        case SB_TOP:
            top = grid_.FixedRows;
            break;
        case SB_BOTTOM:
            // One past the last row on purpose: scrollTo limits it to the last full view, as it
            // does for the other requests here.
            top = grid_.RowCount();
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // The bar counts data rows from 0, so the fixed rows are added back: position 12 with
            // one fixed row is top row 13.
            top = grid_.FixedRows + trackPosition(SB_VERT);
            break;
        default:
            return;
    }
    scrollTo(top, left_);
}

void Grid::hscroll(int request) {
    RECT client{};
    GetClientRect(handle(), &client);
    const int line = scale_.scaled(grid_.DefaultColWidth);
    int left = left_;
    switch (request) {
        case SB_LINELEFT:
            left -= line;
            break;
        case SB_LINERIGHT:
            left += line;
            break;
        case SB_PAGELEFT:
            left -= client.right;
            break;
        case SB_PAGERIGHT:
            left += client.right;
            break;
        case SB_LEFT:
            left = 0;
            break;
        case SB_RIGHT:
            left = totalWidth();
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            left = trackPosition(SB_HORZ);
            break;
        default:
            return;
    }
    scrollTo(topRow_, left);
}

LRESULT Grid::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
        case WM_PAINT:
            return onPaint(message);
        case WM_GETDLGCODE:
        case WM_KEYDOWN:
            return onKeyboard(message, wParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return onFocus(message == WM_SETFOCUS);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
        case WM_MOUSEWHEEL:
            return onMouse(message, wParam, lParam);
        case WM_SIZE:
        case WM_VSCROLL:
        case WM_HSCROLL:
            return onScroll(message, wParam);
        case flushMessage:
            return onFlushMessage();
        default:
            return DefWindowProcW(handle(), message, wParam, lParam);
    }
}

LRESULT Grid::onPaint(UINT message) {
    // Every cell fills its own background: drawn straight, no flicker.
    if (message == WM_ERASEBKGND) return 1;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(handle(), &ps);
    paint(dc, ps.rcPaint);
    EndPaint(handle(), &ps);
    return 0;
}

LRESULT Grid::onKeyboard(UINT message, WPARAM wParam) {
    if (message == WM_GETDLGCODE) return DLGC_WANTARROWS;
    key(wParam);
    return 0;
}

LRESULT Grid::onFocus(bool gained) {
    focused_ = gained;
    InvalidateRect(handle(), nullptr, FALSE);
    return 0;
}

LRESULT Grid::onMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    int col = 0;
    int row = 0;
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetFocus(handle());
            SetCapture(handle());
            dragging_ = true;
            if (cellAt(at, col, row)) act(settler_, [&] { return grid_.userMouseDown(col, row); });
            break;
        case WM_MOUSEMOVE:
            if (dragging_ && (wParam & MK_LBUTTON) && cellAt(at, col, row))
                act(settler_, [&] { return grid_.userDrag(col, row); });
            break;
        case WM_LBUTTONUP:
            dragging_ = false;
            ReleaseCapture();
            break;
        case WM_CAPTURECHANGED:
            dragging_ = false;
            break;
        case WM_MOUSEWHEEL:
            wheel(GET_WHEEL_DELTA_WPARAM(wParam));
            break;
    }
    return 0;
}

LRESULT Grid::onFlushMessage() {
    flushQueued_ = false;
    flush();
    return 0;
}

LRESULT Grid::onScroll(UINT message, WPARAM wParam) {
    if (message == WM_SIZE)
        updateScrollBars();
    else if (message == WM_VSCROLL)
        vscroll(LOWORD(wParam));
    else
        hscroll(LOWORD(wParam));
    return 0;
}

}  // namespace view_win32
