// The contract's probe over the Win32 window, under wine: keys, characters
// and clicks through SendInput, the clipboard through the platform's own,
// what is shown read back with the controls' messages.

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <stdexcept>
#include <variant>
#include <vector>

#include "tests/view_contract/form_probe.h"
#include "tests/view_win32/desktop.h"
#include "tests/view_win32/modal_guard.h"
#include "view_win32/fault_report.h"
#include "view_win32/window.h"

namespace view_contract {
namespace {

using namespace std::chrono_literals;

// A virtual key with the modifiers held down around it. Both flags default to false, so a plain
// key needs its code alone: {VK_TAB, false, true} is Shift+Tab, {VK_TAB, true} is Ctrl+Tab.
struct Win32Key {
    WORD key;
    bool control = false;
    bool shift = false;
};

Win32Key win32Key(Key key) {
    if (const auto* form = std::get_if<toolkit::FormKey>(&key)) {
        switch (*form) {
            case toolkit::FormKey::Tab:
                return {VK_TAB};
            case toolkit::FormKey::ShiftTab:
                return {VK_TAB, false, true};
            case toolkit::FormKey::CtrlTab:
                return {VK_TAB, true};
            case toolkit::FormKey::CtrlShiftTab:
                return {VK_TAB, true, true};
            case toolkit::FormKey::Left:
                return {VK_LEFT};
            case toolkit::FormKey::Right:
                return {VK_RIGHT};
            case toolkit::FormKey::Up:
                return {VK_UP};
            case toolkit::FormKey::Down:
                return {VK_DOWN};
        }
    } else {
        switch (std::get<EditKey>(key)) {
            case EditKey::Home:
                return {VK_HOME};
            case EditKey::End:
                return {VK_END};
            case EditKey::Backspace:
                return {VK_BACK};
            case EditKey::Delete:
                return {VK_DELETE};
            case EditKey::Space:
                return {VK_SPACE};
            case EditKey::Enter:
                return {VK_RETURN};
            case EditKey::Escape:
                return {VK_ESCAPE};
            case EditKey::SelectAll:
                return {'A', true};
            case EditKey::Cut:
                return {'X', true};
            case EditKey::Paste:
                return {'V', true};
            case EditKey::Undo:
                return {'Z', true};
        }
    }
    return {0};
}

class Win32Probe : public FormProbe {
public:
    Win32Probe()
        : FormProbe([this](const toolkit::FaultReport& report) {
              // window_ is read when a report arrives, not when the handler is made, so a report
              // raised before the window exists gets a box without an owner.
              view_win32::showFaultReport(window_ ? window_->handle() : nullptr, report);
          }) {
        // Armed before the window is created, so that a box raised while it comes up already finds
        // a handler.
        armGuard();
        window_ = std::make_unique<view_win32::Window>(form(), GetModuleHandleW(nullptr));
        // Only the position changes: SWP_NOSIZE makes the two zeros for the size ignored.
        SetWindowPos(window_->handle(), nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        window_->showAsRequested(SW_SHOWNORMAL);
        // Without a window manager the keyboard goes where the pointer is.
        desktop::moveTo(desktop::centre(window_->handle()));
        SetForegroundWindow(window_->handle());
        // SendInput gives keys to whichever window is in front. Going on without the foreground
        // would type the case into another window, so construction fails instead.
        if (!desktop::pumpUntil(translate(),
                                [&] { return GetForegroundWindow() == window_->handle(); }))
            throw std::runtime_error("the window did not come to the front");
        desktop::pump(translate(), 100ms);
    }

    ~Win32Probe() override {
        // The window goes first, while the form it was built on still stands in the base class.
        // The pump after it takes in the messages left over, with an empty translate because there
        // is no window to ask any more.
        window_.reset();
        desktop::pump({});
    }

    void press(Key key) override {
        const Win32Key k = win32Key(key);
        if (k.control && k.shift)
            desktop::press(k.key, {VK_CONTROL, VK_SHIFT});
        else if (k.control)
            desktop::press(k.key, {VK_CONTROL});
        else if (k.shift)
            desktop::press(k.key, {VK_SHIFT});
        else
            desktop::press(k.key);
        // Each input method ends in settle(), so the next step sees the finished effect of this
        // one.
        settle();
    }

    void type(std::string_view text) override {
        desktop::type(desktop::wide(text));
        settle();
    }

    void paste(std::string_view text) override {
        const std::wstring wide = desktop::wide(text);
        const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
        GlobalUnlock(memory);
        if (!OpenClipboard(window_->handle())) {
            GlobalFree(memory);
            throw std::runtime_error("the clipboard is not free");
        }
        EmptyClipboard();
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        press(EditKey::Paste);
    }

    void click(std::string_view name) override {
        toolkit::TControl& c = control(name);
        // A page is chosen by its tab, which is no window of its own but an item of the tab
        // control. The page's index among the pages serves as the index of its tab.
        if (c.kind() == toolkit::ControlKind::TabSheet) {
            const auto& pages = form().PageControl1.pages();
            const auto index = std::find(pages.begin(), pages.end(), &c) - pages.begin();
            HWND tabs = handle(form().PageControl1);
            RECT tab{};
            SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(&tab));
            // The item's rectangle is in the tab control's client coordinates, while the click
            // needs screen coordinates.
            POINT middle{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
            ClientToScreen(tabs, &middle);
            desktop::click(middle);
        } else {
            desktop::click(desktop::centre(handle(c)));
        }
        settle();
    }

    void wheel(std::string_view name, int notches) override {
        const POINT middle = desktop::centre(handle(control(name)));
        desktop::moveTo(middle);
        for (int i = 0; i < std::abs(notches); ++i) {
            desktop::wheel(middle, notches > 0 ? -WHEEL_DELTA : WHEEL_DELTA);
            settle();
        }
    }

    std::string shown(std::string_view name) override {
        return desktop::utf8(desktop::text(handle(control(name))));
    }

    // EM_GETSEL gives the selection's bounds in ascending order; with nothing selected both are
    // the caret's position.
    int caret(std::string_view name) override { return selection(name).end; }

    Selection selection(std::string_view name) override {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(editOf(name), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }

    int firstShown(std::string_view name) override {
        HWND edit = editOf(name);
        RECT area{};
        SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
        // Asks which character lies at the left edge of the text area, half way down. The answer
        // packs the character's index in the low word and its line in the high word.
        const LRESULT at = SendMessageW(edit, EM_CHARFROMPOS, 0,
                                        MAKELPARAM(area.left, (area.top + area.bottom) / 2));
        return LOWORD(at);
    }

    std::string focused() override {
        // The focus may be in an inner window, such as a combo box's edit, so the search climbs
        // the parents until one belongs to a control. It returns an empty name when none does.
        for (HWND h = GetFocus(); h != nullptr; h = GetParent(h))
            if (const toolkit::TControl* c = window_->controlFor(h)) return c->Name();
        return {};
    }

    // Windows gives the focus to one control at a time, and the window's
    // controls report it to assistive tools through it alone.
    int focusedObjects() override { return GetFocus() != nullptr ? 1 : 0; }

    std::string accessibleName(std::string_view name) override {
        return desktop::utf8(window_->accessibleName(control(name)));
    }

    std::string accessibleDescription(std::string_view name) override {
        return desktop::utf8(window_->accessibleDescription(control(name)));
    }

    // The field painted now, and what it drew.
    CutMark cutMark(std::string_view name) override {
        const toolkit::TControl& c = control(name);
        RedrawWindow(editOf(name), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return window_->markedCut(c) ? CutMark::End : CutMark::None;
    }

    // The text the control's tooltip tool gives, asked as the tooltip asks
    // it before it shows: empty, and the tooltip does not show. The pointer
    // rests on the field first, as a user's does: a field makes its tooltip
    // at the first mouse message it gets.
    std::string tooltip(std::string_view name) override {
        const HWND tool = editOf(name);
        desktop::moveTo(desktop::centre(tool));
        desktop::pump(translate(), 50ms);
        for (HWND tip : tooltipWindows()) {
            std::wstring text(1024, L'\0');
            TTTOOLINFOW info{};
            info.cbSize = sizeof(info);
            info.hwnd = tool;
            info.uId = reinterpret_cast<UINT_PTR>(tool);
            if (!SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info))) continue;
            info.lpszText = text.data();
            SendMessageW(tip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&info));
            text.resize(std::wcslen(text.c_str()));
            return desktop::utf8(text);
        }
        return {};
    }

    bool shownChecked(std::string_view name) override {
        return SendMessageW(handle(control(name)), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    bool shownEnabled(std::string_view name) override {
        return IsWindowEnabled(handle(control(name))) != FALSE;
    }

    std::string visiblePage() override {
        const auto& pages = form().PageControl1.pages();
        const toolkit::TTabSheet* page = nullptr;
        for (const toolkit::TTabSheet* sheet : pages)
            if (IsWindowVisible(handle(*sheet))) page = sheet;
        // The selected tab and the visible page are read separately, since one can change without
        // the other. If they disagree, the result names both, as in "the tab of TabSheet1 over
        // TabSheet2", and so equals neither page's name. TCM_GETCURSEL gives -1 when no tab is
        // selected.
        const auto chosen = SendMessageW(handle(form().PageControl1), TCM_GETCURSEL, 0, 0);
        const toolkit::TTabSheet* tab =
            chosen >= 0 && static_cast<std::size_t>(chosen) < pages.size() ? pages[chosen]
                                                                           : nullptr;
        if (page == tab) return page == nullptr ? std::string() : page->Name();
        return "the tab of " + (tab ? tab->Name() : "none") + " over " +
               (page ? page->Name() : "no page");
    }

    std::vector<Dialog> dialogs() override {
        std::vector<Dialog> result;
        {
            const std::lock_guard lock(mutex_);
            // Taking the list empties it, so each dialog is handed out once. The lock is needed
            // because the guard's thread appends to it.
            result = std::exchange(dialogs_, {});
        }
        // A second box in one step found no handler; the guard closed it.
        const auto unexpected = guard_.unexpected();
        // unexpectedSeen_ keeps its place between calls: with 2 entries and 1 already seen, only
        // the second is added. These follow the dialogs that were read, whatever order they
        // appeared in.
        for (; unexpectedSeen_ < unexpected.size(); ++unexpectedSeen_)
            result.push_back({desktop::utf8(unexpected[unexpectedSeen_]), "(closed unread)"});
        return result;
    }

private:
    desktop::Translate translate() {
        // Looks at window_ for each message, so the function can also be used before the window
        // exists.
        return [this](MSG& m) { return window_ && window_->translate(m); };
    }

    HWND handle(const toolkit::TControl& c) {
        HWND h = window_->handleFor(c);
        // Turns a missing window into an error naming the control, rather than sending messages to
        // a null handle.
        if (h == nullptr) throw std::invalid_argument(c.Name() + " has no window");
        return h;
    }

    // The edit window of a field: an edit box's own, a combo box's inner one.
    HWND editOf(std::string_view name) {
        const toolkit::TControl& c = control(name);
        if (c.kind() == toolkit::ControlKind::Edit) return handle(c);
        if (c.kind() == toolkit::ControlKind::ComboBox) {
            COMBOBOXINFO info{};
            // GetComboBoxInfo fails unless the structure's size is filled in first.
            info.cbSize = sizeof(info);
            if (GetComboBoxInfo(handle(c), &info) && info.hwndItem != nullptr) return info.hwndItem;
        }
        throw std::invalid_argument(std::string(name) + " is no field");
    }

    // The tooltip windows of this thread, the window's among them.
    static std::vector<HWND> tooltipWindows() {
        std::vector<HWND> found;
        EnumThreadWindows(GetCurrentThreadId(), addIfTooltip, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    // A callback of the platform's own calling convention, which a lambda
    // does not have on 32-bit Windows.
    static BOOL CALLBACK addIfTooltip(HWND h, LPARAM into) {
        wchar_t kind[64]{};
        GetClassNameW(h, kind, 64);
        if (lstrcmpiW(kind, TOOLTIPS_CLASSW) == 0)
            reinterpret_cast<std::vector<HWND>*>(into)->push_back(h);
        return TRUE;
    }

    // Each box is read and closed with OK by the guard's thread; one handler
    // stands ready for the next.
    void armGuard() {
        guard_.expect([this](HWND box) {
            Dialog seen{desktop::utf8(desktop::text(box)),
                        // The message box's text control.
                        desktop::utf8(desktop::text(GetDlgItem(box, 0xFFFF)))};
            {
                const std::lock_guard lock(mutex_);
                dialogs_.push_back(std::move(seen));
            }
            // Posted rather than sent, so the guard's thread does not wait for the box to close.
            // The command is the one its OK button gives.
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
    }

    // The input is taken in, and a box it brought up is closed: the window,
    // which the box disables while it is up, takes input again.
    void settle() {
        // The pump has to come first: until the input is processed no box is up, the window is
        // still enabled and the wait below would end at once.
        desktop::pump(translate());
        desktop::pumpUntil(translate(), [this] { return IsWindowEnabled(window_->handle()); });
        // Arms again only once the last handler has been used; otherwise every step without a
        // dialog would add another waiting handler.
        if (guard_.allSeen()) armGuard();
    }

    // Members are destroyed in reverse order, so the mutex and the list outlive the guard whose
    // handler uses them. Keep them declared above it.
    std::mutex mutex_;
    std::vector<Dialog> dialogs_;
    std::size_t unexpectedSeen_ = 0;
    // Given the id of the thread that constructs the probe, which is also the one that creates the
    // window.
    ModalGuard guard_{GetCurrentThreadId()};
    std::unique_ptr<view_win32::Window> window_;
};

}  // namespace

// The probe belongs to the thread that calls this: its window, GetFocus() and the guard's thread
// id are all tied to it.
std::unique_ptr<Probe> makeProbe() {
    return std::make_unique<Win32Probe>();
}

}  // namespace view_contract
