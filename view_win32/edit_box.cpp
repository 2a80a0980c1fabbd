#include "view_win32/edit_box.h"

#include "view_win32/text.h"

namespace view_win32 {

EditBox::EditBox(toolkit::TEdit& edit, const Site& site) : TextField(edit, site) {
    {
        const Writing::Scope writing(writing_);
        create(site, L"EDIT",
               childStyle() | WS_TABSTOP | ES_AUTOHSCROLL | (edit.ReadOnly ? ES_READONLY : 0),
               WS_EX_CLIENTEDGE, widen(edit.Text()));
        // No limit of the platform's own on the length of a text.
        SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
        centred_.attach(hwnd_);
    }
    // A text shows from its start, as it was before the box had a size.
    select(0, 0);
    SendMessageW(hwnd_, EM_SCROLLCARET, 0, 0);
    clipText(hwnd_);
}

void EditBox::command(int code) {
    if (code == EN_CHANGE) takeUserText();
}

HBRUSH EditBox::background(HDC dc) const {
    if (!IsWindowEnabled(hwnd_)) return nullptr;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

void EditBox::selection(DWORD& start, DWORD& end) const {
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
}

void EditBox::select(int start, int end) {
    SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(start), end);
}

}  // namespace view_win32
