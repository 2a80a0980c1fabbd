/*
 * Changes the state of check boxes and radio buttons. Program writes and user clicks both go
 * through SetChecked, which stores the state and notifies the observer before OnClick runs, so a
 * handler reads the new state; a click adds the application's guard around it.
 */
#include "toolkit/buttons.h"

#include "toolkit/application.h"

namespace toolkit {

void TCheckBox::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    changed(Change::Checked);
    if (OnClick) OnClick(this);
}

bool TCheckBox::userClick() {
    if (!userCanReach()) return false;
    application().guard([&] { SetChecked(!checked_); });
    return true;
}

void TRadioButton::SetChecked(bool checked) {
    if (checked_ == checked) return;
    if (checked) {
        // The siblings go off first, without any OnClick, so the observer hears of them before
        // this button goes on.
        for (TControl* sibling : Parent()->children()) {
            if (sibling != this && sibling->kind() == ControlKind::RadioButton)
                static_cast<TRadioButton*>(sibling)->SetChecked(false);
        }
    }
    checked_ = checked;
    changed(Change::Checked);
    if (checked && OnClick) OnClick(this);
}

bool TRadioButton::userClick() {
    if (!userCanReach()) return false;
    if (!checked_) application().guard([&] { SetChecked(true); });
    return true;
}

}  // namespace toolkit
