#include "view_win32/window.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <optional>
#include <string>

#include "toolkit/field_names.h"
#include "view_win32/buttons.h"
#include "view_win32/captions.h"
#include "view_win32/combo_box.h"
#include "view_win32/dpi.h"
#include "view_win32/edit_box.h"
#include "view_win32/grid.h"
#include "view_win32/keys.h"
#include "view_win32/page_control.h"
#include "view_win32/text.h"

namespace view_win32 {

using toolkit::ControlKind;

namespace {

// Control ids start above the ids the dialog keys send (IDOK, IDCANCEL).
constexpr int firstControlId = 1000;
// Set at the first showing. A timer's message comes only when no window
// waits to be painted: the fields are named once the first frame is out, as
// loading the accessibility libraries and starting their service costs a
// start of its own.
constexpr UINT_PTR nameFieldsTimer = 1;

// No WS_CLIPCHILDREN: a group box leaves its inside to the window behind it.
constexpr DWORD mainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD mainExStyle = WS_EX_CONTROLPARENT;

}  // namespace

bool initialise(HINSTANCE instance, int iconResource) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES;
    InitCommonControlsEx(&controls);
    return Window::registerClass(instance, iconResource) && Page::registerClass(instance) &&
           Grid::registerClass(instance);
}

void reportStartFailure(DWORD error) {
    const std::wstring text =
        L"Tavolin cannot start: its window cannot be made (error " + std::to_wstring(error) + L").";
    MessageBoxW(nullptr, text.c_str(), L"Tavolin", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

bool Window::registerClass(HINSTANCE instance, int iconResource) {
    WNDCLASSEXW type = windowClass(instance);
    type.cbWndExtra = DLGWINDOWEXTRA;
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    if (iconResource != 0) {
        type.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconResource),
                                                   IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                   GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
        type.hIconSm = static_cast<HICON>(LoadImageW(
            instance, MAKEINTRESOURCEW(iconResource), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
            GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    }
    return RegisterClassExW(&type) != 0;
}

Window::Window(toolkit::TForm& form, HINSTANCE instance)
    : form_(form), design_(form), instance_(instance) {
    const std::wstring caption = widen(form.Caption);
    create(mainExStyle, caption.c_str(), mainStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
           CW_USEDEFAULT, nullptr, nullptr, instance);
    metrics_ = std::make_unique<Metrics>(design_, dpiOf(handle()));
    const SIZE size =
        frameFor(metrics_->scaled(form.ClientWidth), metrics_->scaled(form.ClientHeight), mainStyle,
                 mainExStyle, metrics_->dpi());
    SetWindowPos(handle(), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    fitClientArea();
    EnableWindow(handle(), form.Enabled());
    tree_.build(form);
    form_.setObserver(this);
}

Window::~Window() {
    // The form stops reporting first; a change arriving during the teardown would otherwise reach
    // bindings whose windows are gone.
    form_.setObserver(nullptr);
    // The controls' windows go with the window; their bindings after it.
    destroy();
}

HWND Window::handleFor(const toolkit::TControl& control) {
    Binding* binding = bindingFor(control);
    return binding == nullptr ? nullptr : binding->handle();
}

Binding* Window::bindingFor(const toolkit::TControl& control) {
    return tree_.bindingFor(control);
}

const toolkit::TControl* Window::controlFor(HWND hwnd) const {
    const Binding* binding = bindingOf(hwnd);
    return binding == nullptr ? nullptr : &binding->control();
}

Binding* Window::bindingOf(HWND hwnd) const {
    const auto found = byHandle_.find(hwnd);
    return found == byHandle_.end() ? nullptr : found->second;
}

std::wstring Window::accessibleName(const toolkit::TControl& control) const {
    return widen(toolkit::fieldName(control).name);
}

std::wstring Window::accessibleDescription(const toolkit::TControl& control) const {
    return widen(toolkit::fieldName(control).description);
}

bool Window::markedCut(const toolkit::TControl& control) {
    const auto* field = dynamic_cast<const TextField*>(bindingFor(control));
    return field != nullptr && field->markedCut();
}

// The children of a control in tab order; a field's name label comes right
// before it, where assistive tools look for it.
std::vector<toolkit::TControl*> Window::buildOrder(const toolkit::TControl& parent) {
    std::vector<toolkit::TControl*> order;
    const auto listed = [&order](const toolkit::TControl* control) {
        return std::find(order.begin(), order.end(), control) != order.end();
    };
    for (toolkit::TControl* child : toolkit::inTabOrder(parent)) {
        if (listed(child)) continue;
        switch (child->kind()) {
            case ControlKind::TabSheet:
            case ControlKind::Form:
            case ControlKind::GroupBox:
            case ControlKind::PageControl:
                break;
            default:
                if (const toolkit::TControl* label = toolkit::fieldName(*child).label;
                    label != nullptr && label->Parent() == child->Parent() && !listed(label))
                    order.push_back(const_cast<toolkit::TControl*>(label));
                break;
        }
        order.push_back(child);
    }
    return order;
}

// A group box comes after the controls it holds, so that it lies below them.
bool Window::makesAfterContents(const toolkit::TControl& control) const {
    return control.kind() == ControlKind::GroupBox;
}

void Window::pagesMade(toolkit::TPageControl& /*pageControl*/, Binding& binding) {
    static_cast<PageControl&>(binding).showPages();
}

void Window::buildAround(const toolkit::TControl& /*root*/,
                         const std::function<void()>& makeControls) {
    makeControls();
    if (named_) nameFields();
}

void Window::buildPage(const toolkit::TTabSheet& sheet) {
    if (!tree_.buildPage(sheet)) writeHeldTexts(sheet);
}

// A page's controls are children of its page window; a group box holds its
// controls without being their window; a page lies beside its tab control.
HWND Window::containerOf(const toolkit::TControl& control) const {
    const toolkit::TControl* parent = control.Parent();
    if (control.kind() == ControlKind::TabSheet) return containerOf(*parent);
    while (parent->kind() == ControlKind::GroupBox)
        parent = parent->Parent();
    return parent == &form_ ? handle() : tree_.find(*parent)->handle();
}

Binding* Window::make(toolkit::TControl& control) {
    const HWND container = containerOf(control);
    const int id = firstControlId + static_cast<int>(bindings_.size());
    const Site site{instance_, container, id, *metrics_, *this, writing_, action_};
    Binding& made = *bindings_.emplace_back(makeBinding(control, site));
    byHandle_.emplace(made.handle(), &made);
    if (const auto page = pages_.find(container); page != pages_.end())
        pageOf_.emplace(&made, page->second);
    return &made;
}

std::unique_ptr<Binding> Window::makeBinding(toolkit::TControl& control, const Site& site) {
    using toolkit::controlCast;
    switch (control.kind()) {
        case ControlKind::Label:
            return std::make_unique<Label>(controlCast<toolkit::TLabel>(control), site);
        case ControlKind::Edit:
            return std::make_unique<EditBox>(controlCast<toolkit::TEdit>(control), site);
        case ControlKind::ComboBox:
            return std::make_unique<ComboBox>(controlCast<toolkit::TComboBox>(control), site);
        case ControlKind::CheckBox:
            return std::make_unique<CheckBox>(controlCast<toolkit::TCheckBox>(control), site);
        case ControlKind::RadioButton:
            return std::make_unique<RadioButton>(controlCast<toolkit::TRadioButton>(control), site);
        case ControlKind::GroupBox:
            return std::make_unique<GroupBox>(controlCast<toolkit::TGroupBox>(control), site);
        case ControlKind::PageControl:
            return std::make_unique<PageControl>(
                controlCast<toolkit::TPageControl>(control), site,
                [this](const toolkit::TTabSheet& page) { buildPage(page); });
        case ControlKind::TabSheet: {
            auto& sheet = controlCast<toolkit::TTabSheet>(control);
            auto& tabs = static_cast<PageControl&>(*tree_.find(sheet.PageControl()));
            auto page = std::make_unique<Page>(sheet, tabs, site);
            pages_.emplace(page->handle(), page.get());
            return page;
        }
        case ControlKind::StringGrid: {
            auto grid = std::make_unique<Grid>(controlCast<toolkit::TStringGrid>(control), site);
            grids_.push_back(grid.get());
            return grid;
        }
        case ControlKind::Form:
            break;
    }
    return nullptr;
}

namespace {

// The role a kind has for assistive tools where the platform's own differs
// (wine's reads every button as a client area), 0 for the platform's.
long accessibleRole(ControlKind kind) {
    switch (kind) {
        case ControlKind::CheckBox:
            return ROLE_SYSTEM_CHECKBUTTON;
        case ControlKind::RadioButton:
            return ROLE_SYSTEM_RADIOBUTTON;
        default:
            return 0;
    }
}

}  // namespace

// Goes through all bindings each time, including those named before, and skips controls without a
// name. Setting named_ makes buildPage call it again for pages built later.
void Window::nameFields() {
    named_ = true;
    for (const auto& binding : bindings_) {
        const toolkit::FieldName name = toolkit::fieldName(binding->control());
        if (!name.name.empty())
            names_.name(binding->handle(), widen(name.name), widen(name.description),
                        accessibleRole(binding->control().kind()));
    }
}

void Window::rescale(int dpi, const RECT* suggested) {
    if (dpi == metrics_->dpi()) return;
    // The new metrics are made beside the old ones, as both must exist while the bindings change
    // over.
    auto next = std::make_unique<Metrics>(design_, dpi);
    // The controls let go of the old font before it goes.
    for (const auto& binding : bindings_)
        binding->useMetrics(*next);
    metrics_ = std::move(next);
    const SIZE size = frameFor(metrics_->scaled(form_.ClientWidth),
                               metrics_->scaled(form_.ClientHeight), mainStyle, mainExStyle, dpi);
    // Only the position is taken from the system's suggestion. The size is worked out from the
    // form's client size, so rounding does not add up over several changes of resolution.
    if (suggested != nullptr)
        SetWindowPos(handle(), nullptr, suggested->left, suggested->top, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    fitClientArea();
    placeAll();
    InvalidateRect(handle(), nullptr, TRUE);
}

// The frame the system draws can differ from the one computed for the
// resolution (a frame not yet at the monitor's resolution): the client area
// is set to its size by what the frame really takes.
void Window::fitClientArea() {
    RECT client{};
    RECT frame{};
    GetClientRect(handle(), &client);
    GetWindowRect(handle(), &frame);
    const int width = metrics_->scaled(form_.ClientWidth);
    const int height = metrics_->scaled(form_.ClientHeight);
    if (client.right == width && client.bottom == height) return;
    // The frame grows by what the client area lacks. If 600 is wanted, the client area is 596 wide
    // and the frame 602, the new frame is 602 + 600 - 596 = 606.
    SetWindowPos(handle(), nullptr, 0, 0, frame.right - frame.left + width - client.right,
                 frame.bottom - frame.top + height - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::placeAll() {
    // A page's place follows its tab control's: tab controls first.
    for (const auto& binding : bindings_)
        if (binding->control().kind() != ControlKind::TabSheet) binding->place(*metrics_);
    for (const auto& binding : bindings_)
        if (binding->control().kind() == ControlKind::TabSheet) binding->place(*metrics_);
    for (Grid* grid : grids_)
        grid->relayout();
}

void Window::controlChanged(toolkit::TControl& control, toolkit::Change change) {
    if (&control == &form_) {
        if (change == toolkit::Change::Enabled) EnableWindow(handle(), control.Enabled());
        if (change == toolkit::Change::Focus && followFocus_) showFocus();
        return;
    }
    if (change == toolkit::Change::Text && holdText(control)) return;
    // The form has moved its focus off a control it disables already.
    if (tree_.controlChanged(control, change) && change == toolkit::Change::Enabled)
        action_.focusMayMove();
}

// A text on a page not on show is written as its page is shown.
bool Window::holdText(const toolkit::TControl& control) {
    Binding* binding = tree_.find(control);
    if (binding == nullptr) return false;
    const auto page = pageOf_.find(binding);
    if (page == pageOf_.end() || page->second->shown()) return false;
    heldTexts_.insert(binding);
    return true;
}

// Texts held for other pages stay in the set. sync is called directly, as controlChanged would
// hold the text again for a page not yet on show. Going on from what erase returns keeps the
// iterator valid.
void Window::writeHeldTexts(const toolkit::TTabSheet& sheet) {
    for (auto it = heldTexts_.begin(); it != heldTexts_.end();) {
        if (&pageOf_.at(*it)->control() == &sheet) {
            (*it)->sync(toolkit::Change::Text);
            it = heldTexts_.erase(it);
        } else {
            ++it;
        }
    }
}

// The platform's focus on the window of the form's focused control.
void Window::showFocus() {
    const toolkit::TControl* active = form_.ActiveControl();
    if (active == nullptr) return;
    // This can build the page the control is on, as handleFor goes through bindingFor.
    HWND target = handleFor(*active);
    HWND focus = action_.focus();
    // Focus on a window inside the target counts as being there. With a combo box, the focus sits
    // in its edit field, and moving it to the box itself would disturb the user's typing.
    if (target == nullptr || focus == target || (focus != nullptr && IsChild(target, focus)))
        return;
    SetFocus(target);
    action_.focusMayMove();
}

void Window::reportFocus() {
    HWND focus = GetFocus();
    // The action starts with the platform's real focus, before the form hears of it and may answer
    // with changes that ask action_ for the focus.
    action_.begin(focus);
    takePlatformFocus(focus);
}

void Window::takePlatformFocus(HWND focus) {
    // Climbs from the focused window to the nearest one with a binding, so the edit field inside a
    // combo box counts as the combo box. If the main window or the top is reached first, the
    // form's focus stays as it was.
    for (HWND h = focus; h != nullptr && h != handle(); h = GetParent(h)) {
        const Binding* binding = bindingOf(h);
        if (binding == nullptr) continue;
        if (&binding->control() != form_.ActiveControl()) form_.userFocus(binding->control());
        return;
    }
}

// True means the message is dealt with and must not be dispatched again. Messages for windows that
// are not below this one are left to the caller.
bool Window::translate(MSG& message) {
    HWND hwnd = handle();
    if (hwnd == nullptr || (message.hwnd != hwnd && !IsChild(hwnd, message.hwnd))) return false;
    // GetKeyState is negative while a key is down, so keys pressed together with Alt skip the form
    // and go to the dialog manager.
    if (message.message == WM_KEYDOWN && GetKeyState(VK_MENU) >= 0) {
        if (const std::optional<toolkit::FormKey> key = formKey(message.wParam)) {
            const toolkit::TControl* before = form_.ActiveControl();
            // act settles the screen even when the form does not take the key, so the focus has
            // moved by the time the text is selected below.
            const bool taken = act(*this, [&] { return form_.userKey(*key); });
            // A text field the key brought the focus to, by Tab or with the
            // page Ctrl+Tab shows, selects its text.
            const toolkit::TControl* active = form_.ActiveControl();
            if (active != nullptr && active != before && toolkit::selectsTextOnFocus(form_))
                if (Binding* binding = bindingFor(*active)) binding->tabbedInto();
            // No Tab reaches the dialog manager, whose order is not the form's.
            if (taken || message.wParam == VK_TAB) return true;
        }
    }
    // IsDialogMessageW dispatches the messages it takes by itself, which is why the loop skips
    // them.
    return IsDialogMessageW(hwnd, &message) != FALSE;
}

void Window::settle() {
    tree_.settle();
    action_.end();
}

void Window::settleFocus() {
    if (followFocus_) showFocus();
}

void Window::showAsRequested(int showCommand) {
    // Started minimised, the form is not shown yet; WM_SIZE does the first showing when the window
    // is restored.
    startMinimised_ = showCommand == SW_MINIMIZE || showCommand == SW_SHOWMINIMIZED ||
                      showCommand == SW_SHOWMINNOACTIVE || showCommand == SW_FORCEMINIMIZE;
    ShowWindow(handle(), showCommand);
    if (!startMinimised_) {
        // ShowWindow can send WM_SHOWWINDOW, which runs the first showing before this line; shown_
        // then turns this call into nothing. followFocus_ is set only afterwards, so the settle
        // inside the first showing leaves the focus alone.
        firstShowing();
        followFocus_ = true;
        showFocus();
    }
}

// The form's first showing. Later showings (a restore) change nothing.
void Window::firstShowing() {
    if (shown_) return;
    shown_ = true;
    action_.begin(GetFocus());
    form_.Show();
    settle();
    SetTimer(handle(), nameFieldsTimer, USER_TIMER_MINIMUM, nullptr);
}

LRESULT Window::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    std::optional<LRESULT> handled;
    switch (message) {
        case WM_COMMAND:
            handled = onCommand(wParam, lParam);
            break;
        case WM_NOTIFY:
            handled = onNotify(lParam);
            break;
        case WM_CTLCOLORSTATIC:
            handled = onControlColour(wParam, lParam);
            break;
        case WM_SHOWWINDOW:
        case WM_SIZE:
            handled = onShowing(message, wParam);
            break;
        case WM_ACTIVATE:
        case WM_SETFOCUS:
            handled = onFocus(message, wParam);
            break;
        case WM_DPICHANGED:
            handled = onDpiChanged(wParam, lParam);
            break;
        case WM_TIMER:
            handled = onTimer(wParam);
            break;
        case WM_CLOSE:
        case WM_DESTROY:
            handled = onLifetime(message);
            break;
        default:
            break;
    }
    return handled ? *handled : DefDlgProcW(handle(), message, wParam, lParam);
}

// The notifications of the controls go to their bindings, except while the
// view writes into them.
std::optional<LRESULT> Window::onCommand(WPARAM wParam, LPARAM lParam) {
    // Enter and Escape reach the window as IDOK and IDCANCEL: nothing.
    if (lParam == 0 || writing_.active()) return 0;
    if (Binding* binding = bindingOf(reinterpret_cast<HWND>(lParam)))
        binding->command(HIWORD(wParam));
    return 0;
}

std::optional<LRESULT> Window::onNotify(LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    Binding* binding = bindingOf(header->hwndFrom);
    if (binding != nullptr && !writing_.active()) binding->notify(header->code);
    return 0;
}

std::optional<LRESULT> Window::onControlColour(WPARAM wParam, LPARAM lParam) {
    const Binding* binding = bindingOf(reinterpret_cast<HWND>(lParam));
    if (HBRUSH brush =
            binding == nullptr ? nullptr : binding->background(reinterpret_cast<HDC>(wParam)))
        return reinterpret_cast<LRESULT>(brush);
    return std::nullopt;
}

// The form's first showing comes as the window first shows, or as it is
// first restored when it started minimised.
std::optional<LRESULT> Window::onShowing(UINT message, WPARAM wParam) {
    if (message == WM_SHOWWINDOW) {
        if (wParam && !startMinimised_) firstShowing();
    } else if ((wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) && IsWindowVisible(handle()) &&
               !shown_) {
        firstShowing();
        followFocus_ = true;
        showFocus();
    }
    return std::nullopt;
}

std::optional<LRESULT> Window::onFocus(UINT message, WPARAM wParam) {
    action_.focusMayMove();
    // The focus goes back where it was when the window was left: the form
    // keeps it meanwhile.
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
        takePlatformFocus(GetFocus());
    else if (shown_)
        showFocus();
    return 0;
}

std::optional<LRESULT> Window::onDpiChanged(WPARAM wParam, LPARAM lParam) {
    rescale(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
    return 0;
}

std::optional<LRESULT> Window::onTimer(WPARAM wParam) {
    if (wParam != nameFieldsTimer) return std::nullopt;
    KillTimer(handle(), nameFieldsTimer);
    nameFields();
    return 0;
}

std::optional<LRESULT> Window::onLifetime(UINT message) {
    // Closing is always granted, nothing asked.
    if (message == WM_CLOSE)
        DestroyWindow(handle());
    else
        PostQuitMessage(0);
    return 0;
}

int runMessageLoop(Window& window) {
    MSG message;
    // GetMessageW gives 0 for the quit message and -1 for an error; comparing with 0 this way ends
    // the loop on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.translate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Closing the window ends the program, always with success.
    return 0;
}

}  // namespace view_win32
