/*
 * Fills a native drop-down combo box from the model and reports typing and picks back to it. The
 * constructor builds the window and its entries inside a Writing scope, then hooks the edit field
 * inside and places the box. Later notifications arrive in command, where typed text goes to
 * takeUserText and a pick goes to the model by its index.
 */
#include "view_win32/combo_box.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "view_win32/text.h"

namespace view_win32 {

ComboBox::ComboBox(toolkit::TComboBox& combo, const Site& site)
    : TextField(combo, site), combo_(combo) {
    {
        const Writing::Scope writing(writing_);
        create(site, L"COMBOBOX",
               childStyle() | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, L"");
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof(parts);
        if (GetComboBoxInfo(hwnd_, &parts)) edit_ = parts.hwndItem;
        for (const std::string& item : combo.Items) {
            const std::wstring entry = widen(item);
            SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        }
        SendMessageW(hwnd_, CB_SETMINVISIBLE, static_cast<WPARAM>(combo.DropDownCount), 0);
        if (combo.ItemIndex() >= 0)
            SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(combo.ItemIndex()), 0);
        // The text is set after the selection, because CB_SETCURSEL puts the chosen entry into the
        // edit field and would overwrite it.
        const std::wstring shown = widen(combo.Text());
        SetWindowTextW(hwnd_, shown.c_str());
    }
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof(parts);
    if (GetComboBoxInfo(hwnd_, &parts) && parts.hwndItem != nullptr) clipText(parts.hwndItem);
    // Its height and its list's width come from what it measures once made.
    place(site.metrics);
}

void ComboBox::place(const Metrics& metrics) {
    RECT at = boundsOf(combo_, metrics);
    // The height of a drop-down combo box includes its list.
    const int item = static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, 0, 0));
    // Eight entries of 16 pixels add 8 * 16 + 2 = 130 pixels below the box. The lower bound of 1
    // covers a failed query, which gives -1.
    at.bottom += combo_.DropDownCount * std::max(1, item) + 2;
    int longest = 0;
    for (const std::string& entry : combo_.Items) {
        const std::wstring shown = widen(entry);
        longest =
            std::max(longest, metrics.textWidth(shown.c_str(), static_cast<int>(shown.size())));
    }
    // The list needs room for its scroll bar and both edges beside the longest entry, or that
    // entry would be cut.
    const int list = longest + GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE) +
                     metrics.forDpi(6);
    SendMessageW(hwnd_, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(list), 0);
    SetWindowPos(hwnd_, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void ComboBox::command(int code) {
    switch (code) {
        case CBN_EDITCHANGE:
            takeUserText();
            break;
        case CBN_DROPDOWN:
            picked_ = false;
            break;
        case CBN_SELENDOK:
        case CBN_SELCHANGE: {
            // A pick by the arrow keys or in the list; choosing the entry
            // already chosen is a pick too.
            if (code == CBN_SELENDOK && picked_) break;
            // An arrow key in the open list sends CBN_SELCHANGE and sets this, so a CBN_SELENDOK
            // after it is dropped. Without an earlier pick since the list dropped down,
            // CBN_SELENDOK itself counts.
            picked_ = true;
            const int index = static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0));
            // The index is negative when no entry is chosen, and the model is then not asked.
            if (index >= 0) act(settler_, [&] { return combo_.userPick(index); });
            break;
        }
        default:
            break;
    }
}

void ComboBox::selection(DWORD& start, DWORD& end) const {
    SendMessageW(hwnd_, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
}

void ComboBox::select(int start, int end) {
    SendMessageW(hwnd_, CB_SETEDITSEL, 0, MAKELPARAM(start, end));
}

}  // namespace view_win32
