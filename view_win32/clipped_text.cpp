#include "view_win32/clipped_text.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "view_win32/field_background.h"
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
    detach();
    if (tip_ != nullptr) DestroyWindow(tip_);
    if (measuring_ != nullptr) DeleteDC(measuring_);
}

void ClippedText::attach(HWND hwnd, bool fromStart) {
    fromStart_ = fromStart;
    focused_ = GetFocus() == hwnd;
    Subclass::attach(hwnd);
    if (measuring_ == nullptr) measuring_ = CreateCompatibleDC(nullptr);
}

// The tooltip is made as the mouse first comes over the window: a window of
// its own for every field would cost the start as much as the field's.
void ClippedText::makeTip() {
    tip_ = CreateWindowExW(
        0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetAncestor(edit(), GA_ROOT), nullptr,
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(edit(), GWLP_HINSTANCE)), nullptr);
    if (tip_ == nullptr) return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // The mouse's messages reach the tooltip from this object's procedure.
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = edit();
    tool.uId = reinterpret_cast<UINT_PTR>(edit());
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // A long text wraps instead of running off the screen.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 600);
}

bool ClippedText::isCut() const {
    const std::wstring text = windowText(edit());
    if (text.empty()) return false;
    const RECT area = textArea(edit());
    if (text.size() > visibleLimit(area)) return true;
    measureIn(reinterpret_cast<HFONT>(SendMessageW(edit(), WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(measuring_, text.c_str(), static_cast<int>(text.size()), &size);
    // Where the caret scrolled the text, its start is left of the area.
    const int left = leftOf(edit(), 0);
    return left < area.left || left + size.cx > area.right;
}

void ClippedText::measureIn(HFONT font) const {
    if (font == measuredFont_) return;
    SelectObject(measuring_, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
    measuredFont_ = font;
}

void ClippedText::windowGone() {
    if (tip_ != nullptr) DestroyWindow(std::exchange(tip_, nullptr));
}

LRESULT ClippedText::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            if (tip_ == nullptr) makeTip();
            if (tip_ != nullptr) {
                MSG relayed{edit(), message, wParam, lParam, 0, {}};
                SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
            }
            break;
        case WM_KILLFOCUS: {
            focused_ = false;
            if (fromStart_) kept_ = selectionNow();
            const LRESULT result = passOn(message, wParam, lParam);
            if (fromStart_) showFromStart();
            return result;
        }
        case WM_SETTEXT:
            // A new text sets the caret at its start, as the edit window does.
            kept_.reset();
            break;
        case WM_SETFONT:
            // The old font may go once the window lets go of it.
            measureIn(nullptr);
            break;
        case WM_SETFOCUS: {
            focused_ = true;
            const LRESULT result = passOn(message, wParam, lParam);
            // The caret and selection come back where the user left them.
            if (kept_) {
                SendMessageW(edit(), EM_SETSEL, kept_->anchor, kept_->caret);
                SendMessageW(edit(), EM_SCROLLCARET, 0, 0);
                kept_.reset();
            }
            // The edit window draws the whole text again, from where the caret is.
            InvalidateRect(edit(), nullptr, TRUE);
            return result;
        }
        case WM_PAINT: {
            const LRESULT result = passOn(message, wParam, lParam);
            marked_ = !focused_ && isCut();
            if (marked_) markCut();
            return result;
        }
        case WM_NOTIFY: {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            if (info->hdr.hwndFrom != tip_ || info->hdr.code != TTN_GETDISPINFOW) break;
            // Only a cut text has a tooltip: an empty one does not show.
            tipText_ = isCut() ? windowText(edit()) : std::wstring();
            info->lpszText = tipText_.data();
            return 0;
        }
        default:
            break;
    }
    return passOn(message, wParam, lParam);
}

// EM_GETSEL gives the ends in order; the caret, drawn while the window has
// the focus, tells which end it stands at.
ClippedText::Kept ClippedText::selectionNow() const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    POINT caret{};
    const bool caretAtStart = start != end && GetCaretPos(&caret) &&
                              std::abs(caret.x - leftOf(edit(), static_cast<int>(start))) <= 1;
    if (caretAtStart) return {static_cast<int>(end), static_cast<int>(start)};
    return {static_cast<int>(start), static_cast<int>(end)};
}

void ClippedText::showFromStart() {
    SendMessageW(edit(), EM_SETSEL, 0, 0);
    SendMessageW(edit(), EM_SCROLLCARET, 0, 0);
    InvalidateRect(edit(), nullptr, TRUE);
}

int ClippedText::fittingStart(HDC dc, const std::wstring& text, int room) const {
    const int length = static_cast<int>(std::min(text.size(), visibleLimit(textArea(edit()))));
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, text.c_str(), length, std::max(0, room), &fit, nullptr, &size);
    // A character beyond 16 bits stays whole or goes.
    if (fit > 0 && IS_HIGH_SURROGATE(text[static_cast<std::size_t>(fit) - 1])) --fit;
    return fit;
}

// The edit window places its characters by its own layout, which can run a
// few pixels from the measure of the same text: the places it gives decide,
// so that the mark covers the whole of the first character it leaves out.
int ClippedText::keptBeforeMark(HDC dc, const std::wstring& text, int markLeft) const {
    const int left = leftOf(edit(), 0);
    const auto length = static_cast<int>(text.size());
    int kept = fittingStart(dc, text, markLeft - left);
    while (kept > 0 && leftOf(edit(), kept) > markLeft)
        --kept;
    while (kept + 1 < length && leftOf(edit(), kept + 1) <= markLeft)
        ++kept;
    // A character beyond 16 bits stays whole or goes.
    if (kept > 0 && IS_HIGH_SURROGATE(text[static_cast<std::size_t>(kept) - 1])) --kept;
    return std::min(kept, length - 1);
}

// The characters that fit with the ellipsis after them stay; the rest of the
// text area is filled with the field's background and the ellipsis drawn
// there, on the text's line.
void ClippedText::markCut() {
    const std::wstring text = windowText(edit());
    const RECT area = textArea(edit());
    HDC dc = GetDC(edit());
    {
        const FontInDc font(dc, edit());
        HBRUSH brush = fieldBackground(edit(), dc);
        SIZE mark{};
        GetTextExtentPoint32W(dc, ellipsis, 1, &mark);
        const int kept = keptBeforeMark(dc, text, area.right - mark.cx);
        const RECT rest{leftOf(edit(), kept), area.top, area.right, area.bottom};
        HRGN clip = CreateRectRgnIndirect(&area);
        SelectClipRgn(dc, clip);
        FillRect(dc, &rest, brush);
        SetBkMode(dc, TRANSPARENT);
        TextOutW(dc, rest.left, area.top, ellipsis, 1);
        SelectClipRgn(dc, nullptr);
        DeleteObject(clip);
    }
    ReleaseDC(edit(), dc);
}

}  // namespace view_win32
