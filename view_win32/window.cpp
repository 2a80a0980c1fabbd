#include "view_win32/window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "toolkit/buttons.h"
#include "toolkit/field_names.h"
#include "view_support/placement.h"
#include "view_win32/grid.h"
#include "view_win32/text.h"

namespace view_win32 {

using toolkit::ControlKind;

namespace {

constexpr wchar_t windowClass[] = L"TavolinForm";
constexpr wchar_t pageClass[] = L"TavolinPage";
// Control ids start above the ids the dialog keys send (IDOK, IDCANCEL).
constexpr int firstControlId = 1000;
// Posted at the first showing: the fields are named once the first frame is
// out, as the service costs a start of its own.
constexpr UINT nameFieldsMessage = WM_APP + 2;
constexpr int tabPaddingX = 4;
constexpr int tabPaddingY = 3;

// The functions of newer systems, looked up so that older ones still start.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

template <class Function>
Function user32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 == nullptr
               ? nullptr
               : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

int dpiOf(HWND hwnd) {
    static const auto getDpiForWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow != nullptr) {
        const UINT dpi = getDpiForWindow(hwnd);
        if (dpi > 0) return static_cast<int>(dpi);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

SIZE frameFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi) {
    static const auto adjustForDpi =
        user32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, clientWidth, clientHeight};
    if (adjustForDpi != nullptr)
        adjustForDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi));
    else
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

std::wstring windowText(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    const int length = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(0, length)));
    return text;
}

void setStyleBit(HWND hwnd, LONG_PTR bit, bool on) {
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    const LONG_PTR next = on ? style | bit : style & ~bit;
    if (next != style) SetWindowLongPtrW(hwnd, GWL_STYLE, next);
}

// No WS_CLIPCHILDREN: a group box leaves its inside to the window behind it.
constexpr DWORD mainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

}  // namespace

struct Window::Native {
    toolkit::TControl* control;
    HWND hwnd = nullptr;
    HWND container = nullptr;
    std::unique_ptr<Grid> grid;
};

void initialise(HINSTANCE instance, int iconResource) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES;
    InitCommonControlsEx(&controls);

    WNDCLASSEXW type{};
    type.cbSize = sizeof(type);
    type.lpfnWndProc = &Window::procedure;
    // The form runs on the dialog manager's default procedure.
    type.cbWndExtra = DLGWINDOWEXTRA;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = windowClass;
    if (iconResource != 0) {
        type.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconResource),
                                                   IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                   GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
        type.hIconSm = static_cast<HICON>(LoadImageW(
            instance, MAKEINTRESOURCEW(iconResource), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
            GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    }
    RegisterClassExW(&type);

    WNDCLASSEXW page{};
    page.cbSize = sizeof(page);
    page.lpfnWndProc = &Window::pageProcedure;
    page.hInstance = instance;
    page.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    page.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    page.lpszClassName = pageClass;
    RegisterClassExW(&page);

    Grid::registerClass(instance);
}

Window::Window(toolkit::TForm& form, HINSTANCE instance)
    : form_(form), design_(form), instance_(instance) {
    const std::wstring caption = widen(form.Caption);
    hwnd_ = CreateWindowExW(WS_EX_CONTROLPARENT, windowClass, caption.c_str(), mainStyle,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                            nullptr, instance, this);
    owned_ = std::make_unique<Metrics>(design_, dpiOf(hwnd_));
    metrics_ = owned_.get();
    const SIZE size =
        frameFor(metrics_->scaled(form.ClientWidth), metrics_->scaled(form.ClientHeight), mainStyle,
                 WS_EX_CONTROLPARENT, metrics_->dpi());
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    fitClientArea();
    EnableWindow(hwnd_, form.Enabled());
    build(form, hwnd_);
    form_.setObserver(this);
}

Window::~Window() {
    form_.setObserver(nullptr);
    if (hwnd_ != nullptr) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        // The grids' windows go with the window; their objects after it.
        DestroyWindow(hwnd_);
    }
}

HWND Window::handleFor(const toolkit::TControl& control) {
    for (const toolkit::TTabSheet* sheet : unbuilt_.above(control))
        buildPage(*sheet);
    const auto found = byControl_.find(&control);
    return found == byControl_.end() ? nullptr : found->second->hwnd;
}

const toolkit::TControl* Window::controlFor(HWND hwnd) const {
    const auto found = byHandle_.find(hwnd);
    return found == byHandle_.end() ? nullptr : found->second->control;
}

std::wstring Window::accessibleName(const toolkit::TControl& control) const {
    return widen(toolkit::fieldName(control).name);
}

std::wstring Window::accessibleDescription(const toolkit::TControl& control) const {
    return widen(toolkit::fieldName(control).description);
}

// The children of a control in tab order; a group box after the controls
// it holds, so that it lies below them.
void Window::build(toolkit::TControl& parent, HWND container) {
    for (toolkit::TControl* child : toolkit::inTabOrder(parent)) {
        switch (child->kind()) {
            case ControlKind::TabSheet:
            case ControlKind::Form:
                break;
            case ControlKind::GroupBox:
                build(*child, container);
                make(*child, container);
                break;
            case ControlKind::PageControl: {
                Native& tabs = make(*child, container);
                auto& pageControl = static_cast<toolkit::TPageControl&>(*child);
                for (toolkit::TTabSheet* sheet : pageControl.pages()) {
                    Native& page = make(*sheet, container);
                    EnableWindow(page.hwnd, sheet->Enabled());
                    unbuilt_.add(*sheet);
                }
                // The pages lie above the tab control, which leaves them unpainted.
                SetWindowPos(tabs.hwnd, HWND_BOTTOM, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                if (pageControl.ActivePage() != nullptr) buildPage(*pageControl.ActivePage());
                showPages(pageControl);
                break;
            }
            default:
                if (byControl_.count(child) != 0) break;
                // A field's name label comes right before it, where assistive
                // tools look for it.
                if (const toolkit::TControl* label = toolkit::fieldName(*child).label;
                    label != nullptr && label->Parent() == child->Parent() &&
                    byControl_.count(label) == 0)
                    make(const_cast<toolkit::TControl&>(*label), container);
                make(*child, container);
                break;
        }
    }
}

bool Window::buildPage(const toolkit::TTabSheet& sheet) {
    toolkit::TTabSheet* page = unbuilt_.take(sheet);
    if (page == nullptr) return false;
    build(*page, byControl_.at(page)->hwnd);
    if (named_) nameFields();
    return true;
}

void Window::nameFields() {
    named_ = true;
    for (auto& native : natives_) {
        const toolkit::FieldName name = toolkit::fieldName(*native->control);
        if (!name.name.empty())
            names_.name(native->hwnd, widen(name.name), widen(name.description));
    }
}

Window::Native& Window::make(toolkit::TControl& control, HWND container) {
    auto native = std::make_unique<Native>();
    native->control = &control;
    native->container = container;
    const int id = firstControlId + static_cast<int>(natives_.size());
    const auto menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    const std::wstring caption = widen(control.Caption);
    const wchar_t* type = nullptr;
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    std::wstring text = caption;
    switch (control.kind()) {
        case ControlKind::Label:
            type = L"STATIC";
            style |= SS_LEFTNOWORDWRAP;
            break;
        case ControlKind::Edit: {
            const auto& edit = static_cast<const toolkit::TEdit&>(control);
            type = L"EDIT";
            style |= WS_TABSTOP | ES_AUTOHSCROLL | (edit.ReadOnly ? ES_READONLY : 0);
            exStyle = WS_EX_CLIENTEDGE;
            text = widen(edit.Text());
            break;
        }
        case ControlKind::ComboBox:
            type = L"COMBOBOX";
            style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
            text.clear();
            break;
        case ControlKind::CheckBox:
            type = L"BUTTON";
            style |= WS_TABSTOP | WS_GROUP | BS_CHECKBOX;
            break;
        case ControlKind::RadioButton: {
            type = L"BUTTON";
            style |= BS_RADIOBUTTON;
            // A group of radio buttons starts at the first of its parent.
            const auto radios = toolkit::inTabOrder(*control.Parent());
            const auto firstInOrder = std::find_if(radios.begin(), radios.end(), [](const auto* c) {
                return c->kind() == ControlKind::RadioButton;
            });
            if (firstInOrder != radios.end() && *firstInOrder == &control) style |= WS_GROUP;
            break;
        }
        case ControlKind::GroupBox:
            type = L"BUTTON";
            style |= BS_GROUPBOX | WS_GROUP;
            break;
        case ControlKind::PageControl:
            type = WC_TABCONTROLW;
            style |= WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS | TCS_MULTILINE;
            text.clear();
            break;
        case ControlKind::TabSheet:
            type = pageClass;
            style = WS_CHILD | WS_GROUP;
            exStyle = WS_EX_CONTROLPARENT;
            break;
        case ControlKind::StringGrid:
        case ControlKind::Form:
            break;
    }
    if (!control.Enabled() && control.kind() != ControlKind::TabSheet) style |= WS_DISABLED;
    const RECT at = bounds(control);
    ++updating_;
    if (control.kind() == ControlKind::StringGrid) {
        view_support::Settler& settler = *this;
        native->grid = std::make_unique<Grid>(static_cast<toolkit::TStringGrid&>(control), settler,
                                              metrics_, container, id);
        native->hwnd = native->grid->handle();
        grids_.push_back(native->grid.get());
    } else {
        native->hwnd =
            CreateWindowExW(exStyle, type, text.c_str(), style, at.left, at.top, at.right - at.left,
                            at.bottom - at.top, container, menu, instance_, nullptr);
    }
    SendMessageW(native->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(metrics_->font()), FALSE);
    switch (control.kind()) {
        case ControlKind::Edit:
            // No limit of the platform's own on the length of a text.
            SendMessageW(native->hwnd, EM_SETLIMITTEXT, 0, 0);
            break;
        case ControlKind::ComboBox: {
            const auto& combo = static_cast<const toolkit::TComboBox&>(control);
            for (const std::string& item : combo.Items) {
                const std::wstring entry = widen(item);
                SendMessageW(native->hwnd, CB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(entry.c_str()));
            }
            SendMessageW(native->hwnd, CB_SETMINVISIBLE, static_cast<WPARAM>(combo.DropDownCount),
                         0);
            if (combo.ItemIndex() >= 0)
                SendMessageW(native->hwnd, CB_SETCURSEL, static_cast<WPARAM>(combo.ItemIndex()), 0);
            const std::wstring shown = widen(combo.Text());
            SetWindowTextW(native->hwnd, shown.c_str());
            break;
        }
        case ControlKind::PageControl: {
            const auto& pageControl = static_cast<const toolkit::TPageControl&>(control);
            // The tabs' margins as the classic tab control has them at 96 dpi.
            SendMessageW(native->hwnd, TCM_SETPADDING, 0,
                         MAKELPARAM(metrics_->forDpi(tabPaddingX), metrics_->forDpi(tabPaddingY)));
            int index = 0;
            for (const toolkit::TTabSheet* sheet : pageControl.pages()) {
                std::wstring title = widen(sheet->Caption);
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                item.pszText = title.data();
                SendMessageW(native->hwnd, TCM_INSERTITEMW, static_cast<WPARAM>(index++),
                             reinterpret_cast<LPARAM>(&item));
            }
            break;
        }
        default:
            break;
    }
    --updating_;
    Native& made = *native;
    byControl_.emplace(&control, &made);
    byHandle_.emplace(made.hwnd, &made);
    natives_.push_back(std::move(native));
    // Those whose place depends on what they measure once made.
    if (control.kind() == ControlKind::ComboBox || control.kind() == ControlKind::TabSheet ||
        control.kind() == ControlKind::StringGrid)
        place(made);
    // A text shows from its start, as it was before the control had a size.
    if (control.kind() == ControlKind::Edit) {
        SendMessageW(made.hwnd, EM_SETSEL, 0, 0);
        SendMessageW(made.hwnd, EM_SCROLLCARET, 0, 0);
    }
    showChecked(made);
    return made;
}

void Window::place(Native& native) {
    const toolkit::TControl& control = *native.control;
    const Metrics& m = *metrics_;
    if (control.kind() == ControlKind::TabSheet) {
        const auto& sheet = static_cast<const toolkit::TTabSheet&>(control);
        HWND tabs = byControl_.at(&sheet.PageControl())->hwnd;
        RECT area{};
        GetClientRect(tabs, &area);
        SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
        MapWindowPoints(tabs, native.container, reinterpret_cast<POINT*>(&area), 2);
        SetWindowPos(native.hwnd, nullptr, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    RECT at = bounds(control);
    if (control.kind() == ControlKind::ComboBox) {
        const auto& combo = static_cast<const toolkit::TComboBox&>(control);
        // The height of a drop-down combo box includes its list.
        const int item = static_cast<int>(SendMessageW(native.hwnd, CB_GETITEMHEIGHT, 0, 0));
        at.bottom += combo.DropDownCount * std::max(1, item) + 2;
        // The list is as wide as its longest entry.
        int longest = 0;
        for (const std::string& entry : combo.Items) {
            const std::wstring shown = widen(entry);
            longest = std::max(longest, m.textWidth(shown.c_str(), static_cast<int>(shown.size())));
        }
        const int list = longest + GetSystemMetrics(SM_CXVSCROLL) +
                         2 * GetSystemMetrics(SM_CXEDGE) + m.forDpi(6);
        SendMessageW(native.hwnd, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(list), 0);
    }
    SetWindowPos(native.hwnd, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The place of a control in its page or the window; a group box holds its
// controls without being their window.
RECT Window::bounds(const toolkit::TControl& control) const {
    const Metrics& m = *metrics_;
    const toolkit::TControl* origin = control.Parent();
    while (origin->kind() == ControlKind::GroupBox)
        origin = origin->Parent();
    const view_support::Box box =
        view_support::placeOf(control, *origin, m.scale(), [&m](std::string_view text) {
            const std::wstring shown = widen(text);
            return m.textWidth(shown.c_str(), static_cast<int>(shown.size()));
        });
    return {box.left, box.top, box.left + box.width, box.top + box.height};
}

void Window::placeAll() {
    // A page's place follows its tab control's: tab controls first.
    for (auto& native : natives_)
        if (native->control->kind() != ControlKind::TabSheet) place(*native);
    for (auto& native : natives_)
        if (native->control->kind() == ControlKind::TabSheet) place(*native);
    for (Grid* grid : grids_)
        grid->relayout();
}

void Window::rescale(int dpi, const RECT* suggested) {
    if (dpi == metrics_->dpi()) return;
    auto next = std::make_unique<Metrics>(design_, dpi);
    metrics_ = next.get();
    for (auto& native : natives_)
        SendMessageW(native->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(metrics_->font()), TRUE);
    owned_ = std::move(next);
    const SIZE size =
        frameFor(metrics_->scaled(form_.ClientWidth), metrics_->scaled(form_.ClientHeight),
                 mainStyle, WS_EX_CONTROLPARENT, dpi);
    if (suggested != nullptr)
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    fitClientArea();
    placeAll();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// The frame the system draws can differ from the one computed for the
// resolution (a frame not yet at the monitor's resolution): the client area
// is set to its size by what the frame really takes.
void Window::fitClientArea() {
    RECT client{};
    RECT frame{};
    GetClientRect(hwnd_, &client);
    GetWindowRect(hwnd_, &frame);
    const int width = metrics_->scaled(form_.ClientWidth);
    const int height = metrics_->scaled(form_.ClientHeight);
    if (client.right == width && client.bottom == height) return;
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left + width - client.right,
                 frame.bottom - frame.top + height - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::controlChanged(toolkit::TControl& control, toolkit::Change change) {
    if (&control == &form_) {
        if (change == toolkit::Change::Enabled) EnableWindow(hwnd_, control.Enabled());
        if (change == toolkit::Change::Focus && followFocus_) showFocus();
        return;
    }
    const auto it = byControl_.find(&control);
    if (it == byControl_.end()) return;
    Native& native = *it->second;
    switch (change) {
        case toolkit::Change::Enabled:
            // The form has moved its focus off a control it disables already.
            EnableWindow(native.hwnd, control.Enabled());
            break;
        case toolkit::Change::Text:
            showModelText(native);
            break;
        case toolkit::Change::Checked:
            showChecked(native);
            break;
        case toolkit::Change::ActivePage:
            showPages(static_cast<const toolkit::TPageControl&>(control));
            break;
        case toolkit::Change::Cells:
        case toolkit::Change::RowCount:
        case toolkit::Change::CurrentCell:
            if (native.grid) native.grid->sync(change);
            break;
        case toolkit::Change::Focus:
            break;
    }
}

// Shows the model's text unless the control shows it already. The caret
// stays at the end when it was there (typing on), else keeps its place.
void Window::showModelText(Native& native) {
    const auto& control = static_cast<const toolkit::TTextControl&>(*native.control);
    const std::wstring text = widen(control.Text());
    if (windowText(native.hwnd) == text) return;
    const bool combo = control.kind() == ControlKind::ComboBox;
    // The caret matters only where the user types; elsewhere the text is set.
    HWND focus = GetFocus();
    const bool typing = focus != nullptr && (focus == native.hwnd || IsChild(native.hwnd, focus));
    DWORD start = 0;
    DWORD end = 0;
    DWORD oldLength = 0;
    if (typing) {
        SendMessageW(native.hwnd, combo ? CB_GETEDITSEL : EM_GETSEL,
                     reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        oldLength = static_cast<DWORD>(GetWindowTextLengthW(native.hwnd));
    }
    ++updating_;
    SetWindowTextW(native.hwnd, text.c_str());
    --updating_;
    if (!typing) return;
    const auto length = static_cast<DWORD>(text.size());
    const DWORD caret = end >= oldLength ? length : std::min(end, length);
    if (combo)
        SendMessageW(native.hwnd, CB_SETEDITSEL, 0, MAKELPARAM(caret, caret));
    else
        SendMessageW(native.hwnd, EM_SETSEL, caret, caret);
}

void Window::showChecked(Native& native) {
    const toolkit::TControl& control = *native.control;
    if (control.kind() == ControlKind::CheckBox) {
        const bool checked = static_cast<const toolkit::TCheckBox&>(control).Checked();
        SendMessageW(native.hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    } else if (control.kind() == ControlKind::RadioButton) {
        const auto& radio = static_cast<const toolkit::TRadioButton&>(control);
        SendMessageW(native.hwnd, BM_SETCHECK, radio.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
        // Only the checked button of a group is a tab stop.
        setStyleBit(native.hwnd, WS_TABSTOP, radio.TabStop());
    }
}

// The tab and the page of the model's active page; a page about to be shown
// for the first time gets its controls first.
void Window::showPages(const toolkit::TPageControl& pageControl) {
    const toolkit::TTabSheet* active = pageControl.ActivePage();
    if (active != nullptr) buildPage(*active);
    HWND tabs = byControl_.at(&pageControl)->hwnd;
    const auto& pages = pageControl.pages();
    const auto index = std::find(pages.begin(), pages.end(), active) - pages.begin();
    const int shownIndex = active == nullptr ? -1 : static_cast<int>(index);
    if (static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) != shownIndex)
        SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(shownIndex), 0);
    // The row of the chosen tab moves next to the page: the page area moves.
    for (const toolkit::TTabSheet* sheet : pages)
        place(*byControl_.at(sheet));
    // The form moves its focus off a page it hides once the page is hidden.
    for (const toolkit::TTabSheet* sheet : pages) {
        HWND page = byControl_.at(sheet)->hwnd;
        if (sheet == active)
            SetWindowPos(page, HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        else if (IsWindowVisible(page))
            ShowWindow(page, SW_HIDE);
    }
    // Tab control below the pages, whichever was raised.
    SetWindowPos(tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The platform's focus on the window of the form's focused control.
void Window::showFocus() {
    const toolkit::TControl* active = form_.ActiveControl();
    if (active == nullptr) return;
    HWND target = handleFor(*active);
    HWND focus = GetFocus();
    if (target == nullptr || focus == target || (focus != nullptr && IsChild(target, focus)))
        return;
    SetFocus(target);
}

// The whole text of a field the focus enters by Tab is selected.
void Window::selectFocusedText() {
    const toolkit::TControl* active = form_.ActiveControl();
    if (active == nullptr) return;
    if (active->kind() == ControlKind::Edit)
        SendMessageW(handleFor(*active), EM_SETSEL, 0, -1);
    else if (active->kind() == ControlKind::ComboBox)
        SendMessageW(handleFor(*active), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void Window::reportFocus() {
    for (HWND h = GetFocus(); h != nullptr && h != hwnd_; h = GetParent(h)) {
        const auto it = byHandle_.find(h);
        if (it == byHandle_.end()) continue;
        if (it->second->control != form_.ActiveControl()) form_.userFocus(*it->second->control);
        return;
    }
}

namespace {

// The key of the form's rules a key press is, if any.
std::optional<toolkit::FormKey> formKey(WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
        case VK_TAB:
            if (GetKeyState(VK_CONTROL) < 0)
                return shift ? toolkit::FormKey::CtrlShiftTab : toolkit::FormKey::CtrlTab;
            return shift ? toolkit::FormKey::ShiftTab : toolkit::FormKey::Tab;
        case VK_LEFT:
            return toolkit::FormKey::Left;
        case VK_RIGHT:
            return toolkit::FormKey::Right;
        case VK_UP:
            return toolkit::FormKey::Up;
        case VK_DOWN:
            return toolkit::FormKey::Down;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool Window::translate(MSG& message) {
    if (hwnd_ == nullptr || (message.hwnd != hwnd_ && !IsChild(hwnd_, message.hwnd))) return false;
    if (message.message == WM_KEYDOWN && GetKeyState(VK_MENU) >= 0) {
        if (const std::optional<toolkit::FormKey> key = formKey(message.wParam)) {
            const bool taken = act(*this, [&] { return form_.userKey(*key); });
            if (*key == toolkit::FormKey::Tab || *key == toolkit::FormKey::ShiftTab)
                selectFocusedText();
            // No Tab reaches the dialog manager, whose order is not the form's.
            if (taken || message.wParam == VK_TAB) return true;
        }
    }
    return IsDialogMessageW(hwnd_, &message) != FALSE;
}

void Window::settle() {
    for (Grid* grid : grids_)
        grid->flush();
    if (followFocus_) showFocus();
}

void Window::showAsRequested(int showCommand) {
    startMinimised_ = showCommand == SW_MINIMIZE || showCommand == SW_SHOWMINIMIZED ||
                      showCommand == SW_SHOWMINNOACTIVE || showCommand == SW_FORCEMINIMIZE;
    ShowWindow(hwnd_, showCommand);
    if (!startMinimised_) {
        firstShowing();
        followFocus_ = true;
        showFocus();
    }
}

// The form's first showing. Later showings (a restore) change nothing.
void Window::firstShowing() {
    if (shown_) return;
    shown_ = true;
    form_.Show();
    settle();
    PostMessageW(hwnd_, nameFieldsMessage, 0, 0);
}

void Window::command(Native& native, int code) {
    toolkit::TControl& control = *native.control;
    switch (control.kind()) {
        case ControlKind::Edit:
            if (code == EN_CHANGE) {
                auto& edit = static_cast<toolkit::TEdit&>(control);
                const std::wstring shown = windowText(native.hwnd);
                // The change that brings the second half carries the character.
                if (holdsHalfACharacter(shown)) break;
                const std::string text = narrow(shown);
                act(*this, [&] { return edit.userReplace(text); });
                showModelText(native);
            }
            break;
        case ControlKind::ComboBox: {
            auto& combo = static_cast<toolkit::TComboBox&>(control);
            if (code == CBN_EDITCHANGE) {
                const std::wstring shown = windowText(native.hwnd);
                if (holdsHalfACharacter(shown)) break;
                const std::string text = narrow(shown);
                act(*this, [&] { return combo.userReplace(text); });
                showModelText(native);
            } else if (code == CBN_DROPDOWN) {
                picked_ = false;
            } else if (code == CBN_SELCHANGE || (code == CBN_SELENDOK && !picked_)) {
                // A pick by the arrow keys or in the list; choosing the entry
                // already chosen is a pick too.
                picked_ = true;
                const int index = static_cast<int>(SendMessageW(native.hwnd, CB_GETCURSEL, 0, 0));
                if (index >= 0) act(*this, [&] { return combo.userPick(index); });
            }
            break;
        }
        case ControlKind::CheckBox:
            if (code == BN_CLICKED) {
                act(*this, [&] { return static_cast<toolkit::TCheckBox&>(control).userClick(); });
                showChecked(native);
            }
            break;
        case ControlKind::RadioButton:
            if (code == BN_CLICKED) {
                act(*this,
                    [&] { return static_cast<toolkit::TRadioButton&>(control).userClick(); });
                showChecked(native);
            }
            break;
        default:
            break;
    }
}

LRESULT CALLBACK Window::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* self = static_cast<Window*>(create->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) return DefDlgProcW(hwnd, message, wParam, lParam);
    return self->onMessage(message, wParam, lParam);
}

// A page passes its controls' notifications on to the window.
LRESULT CALLBACK Window::pageProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            return SendMessageW(GetAncestor(hwnd, GA_ROOT), message, wParam, lParam);
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT Window::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            // Enter and Escape reach the window as IDOK and IDCANCEL: nothing.
            if (lParam == 0 || updating_ > 0) return 0;
            const auto it = byHandle_.find(reinterpret_cast<HWND>(lParam));
            if (it != byHandle_.end()) command(*it->second, HIWORD(wParam));
            return 0;
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            const auto it = byHandle_.find(header->hwndFrom);
            if (it == byHandle_.end() || header->code != static_cast<UINT>(TCN_SELCHANGE) ||
                updating_ > 0)
                return 0;
            auto& pageControl = static_cast<toolkit::TPageControl&>(*it->second->control);
            const int index = static_cast<int>(SendMessageW(header->hwndFrom, TCM_GETCURSEL, 0, 0));
            if (index >= 0 && index < static_cast<int>(pageControl.pages().size()))
                act(*this, [&] {
                    return pageControl.userSelectPage(
                        *pageControl.pages()[static_cast<std::size_t>(index)]);
                });
            // The tab shows the model's page, whatever became of the choice.
            showPages(pageControl);
            return 0;
        }
        case WM_CTLCOLORSTATIC: {
            // Read-only fields keep the colour of a field.
            const auto it = byHandle_.find(reinterpret_cast<HWND>(lParam));
            if (it != byHandle_.end() && it->second->control->kind() == ControlKind::Edit &&
                IsWindowEnabled(it->second->hwnd)) {
                auto dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
                SetBkColor(dc, GetSysColor(COLOR_WINDOW));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
            }
            break;
        }
        case WM_SHOWWINDOW:
            if (wParam && !startMinimised_) firstShowing();
            break;
        case WM_SIZE:
            if ((wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) && IsWindowVisible(hwnd_) &&
                !shown_) {
                firstShowing();
                followFocus_ = true;
                showFocus();
            }
            break;
        case WM_ACTIVATE:
            // The focus goes back where it was when the window was left: the
            // form keeps it meanwhile.
            if (LOWORD(wParam) == WA_INACTIVE)
                reportFocus();
            else if (shown_)
                showFocus();
            return 0;
        case WM_SETFOCUS:
            if (shown_) showFocus();
            return 0;
        case WM_DPICHANGED:
            rescale(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
            return 0;
        case nameFieldsMessage:
            nameFields();
            return 0;
        case WM_CLOSE:
            // Always granted, nothing asked.
            DestroyWindow(hwnd_);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefDlgProcW(hwnd_, message, wParam, lParam);
}

int runMessageLoop(Window& window) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.translate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Closing the window ends the program, always with success.
    return 0;
}

}  // namespace view_win32
