/*
 * Makes the check box and radio button windows and keeps what they show equal to the model. A
 * click comes in through command, goes to the model inside act, and the state is then read back
 * from the model. Changes from the model's side come in through sync and end in the same
 * showChecked.
 */
#include "view_win32/buttons.h"

#include <algorithm>

#include "toolkit/keyboard.h"
#include "view_win32/text.h"

namespace view_win32 {

void ClickButton::sync(toolkit::Change change) {
    if (change == toolkit::Change::Checked) showChecked();
}

void ClickButton::command(int code) {
    if (code != BN_CLICKED) return;
    act(settler_, [&] { return click(); });
    // BS_CHECKBOX and BS_RADIOBUTTON do not change their own mark on a click, so without this call
    // the button would keep its old one.
    showChecked();
}

void ClickButton::showCheck(bool checked) {
    SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

CheckBox::CheckBox(toolkit::TCheckBox& box, const Site& site) : ClickButton(box, site), box_(box) {
    {
        const Writing::Scope writing(writing_);
        create(site, L"BUTTON", childStyle() | WS_TABSTOP | WS_GROUP | BS_CHECKBOX, 0,
               widen(box.Caption));
    }
    showChecked();
}

namespace {

bool firstRadioOfParent(const toolkit::TRadioButton& button) {
    // With an edit, radio A and radio B in tab order, only A gets WS_GROUP. The button must have a
    // parent.
    const auto order = toolkit::inTabOrder(*button.Parent());
    const auto first = std::find_if(order.begin(), order.end(), [](const toolkit::TControl* c) {
        return c->kind() == toolkit::ControlKind::RadioButton;
    });
    return first != order.end() && *first == &button;
}

}  // namespace

RadioButton::RadioButton(toolkit::TRadioButton& button, const Site& site)
    : ClickButton(button, site), button_(button) {
    {
        const Writing::Scope writing(writing_);
        create(site, L"BUTTON",
               childStyle() | BS_RADIOBUTTON | (firstRadioOfParent(button) ? WS_GROUP : 0), 0,
               widen(button.Caption));
    }
    showChecked();
}

void RadioButton::showChecked() {
    showCheck(button_.Checked());
    const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    const LONG_PTR next = button_.TabStop() ? style | WS_TABSTOP : style & ~WS_TABSTOP;
    if (next != style) SetWindowLongPtrW(hwnd_, GWL_STYLE, next);
}

}  // namespace view_win32
