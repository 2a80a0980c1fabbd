#include "view_win32/binding.h"

#include <string_view>

#include "view_support/placement.h"
#include "view_win32/text.h"
#include "view_win32/window_failure.h"

namespace view_win32 {

void Binding::place(const Metrics& metrics) {
    const RECT at = boundsOf(control_, metrics);
    SetWindowPos(handle(), nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Binding::syncEnabled(bool enabled) {
    EnableWindow(handle(), enabled);
}

void Binding::useMetrics(const Metrics& metrics) {
    // WM_SETFONT does not hand over the font: it must outlive its use by the control.
    SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(metrics.font()), TRUE);
}

RECT boundsOf(const toolkit::TControl& control, const Metrics& metrics) {
    const toolkit::TControl* origin = control.Parent();
    // Places count from the nearest ancestor that is not a group box, so the parent chain must
    // reach one.
    while (origin->kind() == toolkit::ControlKind::GroupBox)
        origin = origin->Parent();
    const view_support::Box box =
        view_support::placeOf(control, *origin, metrics.scale(), [&metrics](std::string_view text) {
            const std::wstring shown = widen(text);
            return metrics.textWidth(shown.c_str(), static_cast<int>(shown.size()));
        });
    // A RECT holds edges, not sizes: left 10 and width 50 give right 60, and place() subtracts
    // them again.
    return {box.left, box.top, box.left + box.width, box.top + box.height};
}

void NativeControl::create(const Site& site, const wchar_t* type, DWORD style, DWORD exStyle,
                           const std::wstring& text) {
    const RECT at = boundsOf(control(), site.metrics);
    hwnd_ = madeWindow(CreateWindowExW(exStyle, type, text.c_str(), style, at.left, at.top,
                                       at.right - at.left, at.bottom - at.top, site.container,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(site.id)),
                                       site.instance, nullptr),
                       type);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(site.metrics.font()), FALSE);
}

DWORD NativeControl::childStyle() const {
    return WS_CHILD | WS_VISIBLE | (control().Enabled() ? 0 : WS_DISABLED);
}

}  // namespace view_win32
