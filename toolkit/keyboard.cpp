#include "toolkit/keyboard.h"

#include <algorithm>
#include <array>
#include <climits>

#include "toolkit/buttons.h"
#include "toolkit/form.h"
#include "toolkit/page_control.h"

namespace toolkit {

namespace {

void appendTabOrder(const TControl& parent, std::vector<TControl*>& order) {
    for (TControl* child : inTabOrder(parent)) {
        // A control comes before its own children, so a page control's row of tabs precedes the
        // fields on its pages.
        if (takesFocus(child->kind())) order.push_back(child);
        appendTabOrder(*child, order);
    }
}

constexpr std::array<FormKeyName, 8> formKeys{{
    {FormKey::Tab, "Tab", "Tab"},
    {FormKey::ShiftTab, "ShiftTab", "Shift+Tab"},
    {FormKey::CtrlTab, "CtrlTab", "Ctrl+Tab"},
    {FormKey::CtrlShiftTab, "CtrlShiftTab", "Ctrl+Shift+Tab"},
    {FormKey::Left, "Left", "Left"},
    {FormKey::Right, "Right", "Right"},
    {FormKey::Up, "Up", "Up"},
    {FormKey::Down, "Down", "Down"},
}};

// The grid's keys are named as they are spelt, in the order of GridKey.
constexpr std::array<std::string_view, 12> gridKeySpellings{
    "Up",   "Down", "Left",     "Right",   "PageUp",  "PageDown",
    "Home", "End",  "CtrlHome", "CtrlEnd", "WheelUp", "WheelDown"};
static_assert(static_cast<std::size_t>(GridKey::WheelDown) + 1 == gridKeySpellings.size());

constexpr auto gridKeys = [] {
    std::array<GridKeyName, gridKeySpellings.size()> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = {static_cast<GridKey>(i), gridKeySpellings[i]};
    return keys;
}();

}  // namespace

std::span<const FormKeyName> formKeyNames() {
    return formKeys;
}

std::span<const GridKeyName> gridKeyNames() {
    return gridKeys;
}

bool takesFocus(ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit:
        case ControlKind::ComboBox:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::StringGrid:
        case ControlKind::PageControl:
            return true;
        case ControlKind::Form:
        case ControlKind::Label:
        case ControlKind::GroupBox:
        case ControlKind::TabSheet:
            return false;
    }
    return false;
}

std::vector<TControl*> inTabOrder(const TControl& parent) {
    std::vector<TControl*> children(parent.children().begin(), parent.children().end());
    // Negative orders sort last, and the stable sort keeps equal ones in creation order: 2, -1, 0
    // becomes 0, 2, -1.
    std::stable_sort(children.begin(), children.end(), [](const TControl* a, const TControl* b) {
        const int ka = a->TabOrder < 0 ? INT_MAX : a->TabOrder;
        const int kb = b->TabOrder < 0 ? INT_MAX : b->TabOrder;
        return ka < kb;
    });
    return children;
}

std::vector<TControl*> tabOrder(const TControl& root) {
    std::vector<TControl*> order;
    appendTabOrder(root, order);
    return order;
}

bool canFocus(const TControl& control) {
    return takesFocus(control.kind()) && control.userCanReach();
}

bool isTabStop(const TControl& control) {
    if (!canFocus(control)) return false;
    // Tab stops only at the checked button of a group; the arrow keys, which test canFocus
    // instead, reach the others.
    return control.kind() != ControlKind::RadioButton ||
           static_cast<const TRadioButton&>(control).TabStop();
}

TControl* nextTabStop(const TControl& root, const TControl* from, bool backward) {
    const std::vector<TControl*> order = tabOrder(root);
    const auto count = static_cast<long>(order.size());
    // The position equals count when from is nullptr or not in the list, and the search then
    // starts at an end.
    const long at = std::find(order.begin(), order.end(), from) - order.begin();
    // Running up to count lets the search come back to its start, so a lone tab stop finds itself.
    // An empty list skips the loop and its division by count.
    for (long step = 1; step <= count; ++step) {
        // With four controls, going backward from position 0 gives (0 - 1 + 4) % 4 = 3; without a
        // start, backward begins at 4 - 1 = 3 and forward at 0.
        const long i = at == count ? (backward ? count - step : step - 1)
                                   : (at + (backward ? -step : step) + count) % count;
        TControl* candidate = order[static_cast<std::size_t>(i)];
        if (isTabStop(*candidate)) return candidate;
    }
    return nullptr;
}

TControl* firstTabStop(const TControl& root) {
    return nextTabStop(root, nullptr, false);
}

bool isTextField(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::ComboBox;
}

bool selectsTextOnFocus(const TForm& form) {
    const TControl* active = form.ActiveControl();
    // A focus that came by a click or was handed on by the program gives false.
    return active != nullptr && isTextField(active->kind()) && form.focusMove() == FocusMove::Key;
}

bool showsTextFromStartWithoutFocus(ControlKind kind) {
    return isTextField(kind);
}

bool isWithin(const TControl& control, const TControl& ancestor) {
    // The walk starts at the control itself, so a control counts as within itself.
    for (const TControl* c = &control; c != nullptr; c = c->Parent())
        if (c == &ancestor) return true;
    return false;
}

}  // namespace toolkit
