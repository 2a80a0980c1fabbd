/*
 * Asks the edit's parent for its colours with the platform's own colour messages, and falls back
 * on system colours when no brush comes back.
 */
#include "view_win32/field_background.h"

namespace view_win32 {

HBRUSH fieldBackground(HWND edit, HDC dc) {
    const bool enabled = IsWindowEnabled(edit) != FALSE;
    // A disabled or read-only edit window asks as a static text does.
    const bool asStatic = !enabled || (GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) != 0;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(edit), asStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
    if (brush == nullptr) brush = GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    // Set after the parent has answered, so a disabled edit's text is grey whatever text colour
    // the parent chose.
    if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    return brush;
}

}  // namespace view_win32
