#include "view_win32/clipped_text.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "view_win32/text.h"

namespace view_win32 {

namespace {

constexpr wchar_t ellipsis[] = L"\u2026";

// The left of the character at `index` in the edit window's client area.
int leftOf(HWND edit, int index) {
    const auto at = static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, index, 0));
    return static_cast<short>(LOWORD(at));
}

// The room the edit window draws its text in.
RECT textArea(HWND edit) {
    RECT area{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    return area;
}

// No more characters than twice the area's pixels can show in it: a longer
// text (pasted, say) is not measured whole at every painting.
std::size_t visibleLimit(const RECT& area) {
    return 2 * static_cast<std::size_t>(std::max<LONG>(0, area.right - area.left)) + 1;
}

class FontInDc {
public:
    FontInDc(HDC dc, HWND window)
        : dc_(dc),
          old_(SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)))) {}
    ~FontInDc() { SelectObject(dc_, old_); }
    FontInDc(const FontInDc&) = delete;
    FontInDc& operator=(const FontInDc&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace

ClippedText::~ClippedText() {
    if (edit_ != nullptr) RemoveWindowSubclass(edit_, &procedure, 0);
    if (tip_ != nullptr) DestroyWindow(tip_);
}

void ClippedText::attach(HWND edit, bool fromStart) {
    edit_ = edit;
    fromStart_ = fromStart;
    SetWindowSubclass(edit_, &procedure, 0, reinterpret_cast<DWORD_PTR>(this));
    tip_ = CreateWindowExW(
        0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetAncestor(edit_, GA_ROOT), nullptr,
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(edit_, GWLP_HINSTANCE)), nullptr);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = edit_;
    tool.uId = reinterpret_cast<UINT_PTR>(edit_);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // A long text wraps instead of running off the screen.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 600);
}

bool ClippedText::isCut() const {
    const std::wstring text = windowText(edit_);
    if (text.empty()) return false;
    const RECT area = textArea(edit_);
    if (text.size() > visibleLimit(area)) return true;
    HDC dc = GetDC(edit_);
    SIZE size{};
    {
        const FontInDc font(dc, edit_);
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    }
    ReleaseDC(edit_, dc);
    // Where the caret scrolled the text, its start is left of the area.
    const int left = leftOf(edit_, 0);
    return left < area.left || left + size.cx > area.right;
}

LRESULT CALLBACK ClippedText::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR self) {
    auto* clipped = reinterpret_cast<ClippedText*>(self);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, &procedure, 0);
        clipped->edit_ = nullptr;
        if (clipped->tip_ != nullptr) DestroyWindow(std::exchange(clipped->tip_, nullptr));
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
    return clipped->onMessage(message, wParam, lParam);
}

LRESULT ClippedText::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KILLFOCUS: {
            const LRESULT result = DefSubclassProc(edit_, message, wParam, lParam);
            if (fromStart_) showFromStart();
            return result;
        }
        case WM_SETFOCUS:
            // The edit window draws the whole text again, from where the caret is.
            InvalidateRect(edit_, nullptr, TRUE);
            break;
        case WM_PAINT: {
            const LRESULT result = DefSubclassProc(edit_, message, wParam, lParam);
            if (GetFocus() != edit_ && isCut()) markCut();
            return result;
        }
        case WM_NOTIFY: {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            if (info->hdr.hwndFrom != tip_ || info->hdr.code != TTN_GETDISPINFOW) break;
            // Only a cut text has a tooltip: an empty one does not show.
            tipText_ = isCut() ? windowText(edit_) : std::wstring();
            info->lpszText = tipText_.data();
            return 0;
        }
        default:
            break;
    }
    return DefSubclassProc(edit_, message, wParam, lParam);
}

void ClippedText::showFromStart() {
    SendMessageW(edit_, EM_SETSEL, 0, 0);
    SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
    InvalidateRect(edit_, nullptr, TRUE);
}

int ClippedText::fittingStart(HDC dc, const std::wstring& text, int room) const {
    const int length = static_cast<int>(std::min(text.size(), visibleLimit(textArea(edit_))));
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, text.c_str(), length, std::max(0, room), &fit, nullptr, &size);
    // A character beyond 16 bits stays whole or goes.
    if (fit > 0 && IS_HIGH_SURROGATE(text[static_cast<std::size_t>(fit) - 1])) --fit;
    return fit;
}

// The characters that fit with the ellipsis after them stay; the rest of the
// text area is filled with the field's background and the ellipsis drawn
// there, on the text's line.
void ClippedText::markCut() {
    const std::wstring text = windowText(edit_);
    const RECT area = textArea(edit_);
    const int left = leftOf(edit_, 0);
    HDC dc = GetDC(edit_);
    {
        const FontInDc font(dc, edit_);
        // The field's colours, as its parent gives them to it.
        const bool asStatic =
            !IsWindowEnabled(edit_) || (GetWindowLongPtrW(edit_, GWL_STYLE) & ES_READONLY) != 0;
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(IsWindowEnabled(edit_) ? COLOR_WINDOW : COLOR_BTNFACE));
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(GetParent(edit_), asStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                         reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit_)));
        if (brush == nullptr)
            brush = GetSysColorBrush(IsWindowEnabled(edit_) ? COLOR_WINDOW : COLOR_BTNFACE);
        if (!IsWindowEnabled(edit_)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        SIZE mark{};
        GetTextExtentPoint32W(dc, ellipsis, 1, &mark);
        const int kept = fittingStart(dc, text, area.right - left - mark.cx);
        SIZE start{};
        GetTextExtentPoint32W(dc, text.c_str(), kept, &start);
        const RECT rest{left + start.cx, area.top, area.right, area.bottom};
        HRGN clip = CreateRectRgnIndirect(&area);
        SelectClipRgn(dc, clip);
        FillRect(dc, &rest, brush);
        SetBkMode(dc, TRANSPARENT);
        TextOutW(dc, rest.left, area.top, ellipsis, 1);
        SelectClipRgn(dc, nullptr);
        DeleteObject(clip);
    }
    ReleaseDC(edit_, dc);
}

}  // namespace view_win32
