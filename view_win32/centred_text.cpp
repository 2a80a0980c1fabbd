/*
 * Shrinks the client area of an edit window to one line in the middle of its box and looks after
 * the strips this leaves above and below. WM_NCCALCSIZE sets the client area, and the other
 * messages rest on it: painting fills the strips, hit testing gives them to the field, and a new
 * font has the area computed again. In each case the hooked window handles the message first and
 * the result is adjusted after.
 */
#include "view_win32/centred_text.h"

#include <windowsx.h>

#include "view_win32/field_background.h"

namespace view_win32 {

namespace {

int lineHeight(HWND edit) {
    HDC dc = GetDC(edit);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    TEXTMETRICW measures{};
    GetTextMetricsW(dc, &measures);
    // The device context gets its earlier font back before release, so the edit window's font does
    // not stay selected in it.
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    return measures.tmHeight;
}

// The window's rectangle and its client area's, in the window's coordinates.
struct Frame {
    RECT window;
    RECT client;
};
Frame frameOf(HWND hwnd) {
    Frame frame{};
    GetWindowRect(hwnd, &frame.window);
    GetClientRect(hwnd, &frame.client);
    // The two points are the rectangle's corners, moved to screen coordinates to match
    // GetWindowRect.
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&frame.client), 2);
    // The client area moves first: once the window's own rectangle is shifted its corner is 0, 0
    // and the offset is lost.
    OffsetRect(&frame.client, -frame.window.left, -frame.window.top);
    OffsetRect(&frame.window, -frame.window.left, -frame.window.top);
    return frame;
}

}  // namespace

void CentredText::attach(HWND edit) {
    Subclass::attach(edit);
    reframe();
}

void CentredText::reframe() {
    // Size and place stay the same; SWP_FRAMECHANGED alone makes the system send WM_NCCALCSIZE.
    SetWindowPos(hooked(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CentredText::centre(RECT& room) const {
    const int line = lineHeight(hooked());
    // A room of 31 pixels and a line of 16 leave 15 spare: 7 go above and 8 below. A room no
    // taller than the line stays as it is.
    const int spare = (room.bottom - room.top) - line;
    if (spare <= 0) return;
    room.top += spare / 2;
    room.bottom = room.top + line;
}

// The border's width at the sides is its width above and below: the bands
// run from the border to the client area, across the client area's width.
void CentredText::paintBands() {
    const Frame frame = frameOf(hooked());
    const int border = frame.client.left;
    const RECT above{frame.client.left, border, frame.client.right, frame.client.top};
    const RECT below{frame.client.left, frame.client.bottom, frame.client.right,
                     frame.window.bottom - border};
    // A window device context reaches outside the client area and has its origin at the window's
    // corner, as the rectangles of frameOf do.
    HDC dc = GetWindowDC(hooked());
    HBRUSH brush = fieldBackground(hooked(), dc);
    if (above.bottom > above.top) FillRect(dc, &above, brush);
    if (below.bottom > below.top) FillRect(dc, &below, brush);
    ReleaseDC(hooked(), dc);
}

LRESULT CentredText::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCALCSIZE: {
            // The border has to be taken off first, since centre works on the room that is left
            // inside it.
            const LRESULT result = passOn(message, wParam, lParam);
            centre(wParam != FALSE ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                                   : *reinterpret_cast<RECT*>(lParam));
            return result;
        }
        case WM_NCPAINT: {
            const LRESULT result = passOn(message, wParam, lParam);
            paintBands();
            return result;
        }
        case WM_NCHITTEST: {
            // The bands are the field's: a click there puts the caret in it.
            const LRESULT result = passOn(message, wParam, lParam);
            if (result == HTCLIENT) return result;
            const Frame frame = frameOf(hooked());
            RECT inside = frame.client;
            inside.top = frame.client.left;
            inside.bottom = frame.window.bottom - frame.client.left;
            RECT onScreen{};
            GetWindowRect(hooked(), &onScreen);
            const POINT at{GET_X_LPARAM(lParam) - onScreen.left,
                           GET_Y_LPARAM(lParam) - onScreen.top};
            return PtInRect(&inside, at) ? HTCLIENT : result;
        }
        case WM_SETFONT: {
            const LRESULT result = passOn(message, wParam, lParam);
            // Only after the message is passed on does WM_GETFONT give the new font, which
            // lineHeight measures.
            reframe();
            return result;
        }
        case WM_ENABLE: {
            const LRESULT result = passOn(message, wParam, lParam);
            // The bands take the colours of the new state.
            RedrawWindow(hooked(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
            return result;
        }
        default:
            return passOn(message, wParam, lParam);
    }
}

}  // namespace view_win32
