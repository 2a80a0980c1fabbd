#include "toolkit/buttons.h"

#include "toolkit/application.h"

namespace toolkit {

bool TButtonControl::store(bool checked) {
    if (checked_ == checked) return false;
    checked_ = checked;
    changed(Change::Checked);
    return true;
}

void TCheckBox::SetChecked(bool checked) {
    if (store(checked) && OnClick) OnClick(this);
}

bool TCheckBox::userClick() {
    if (!userCanReach()) return false;
    application().guard([&] { SetChecked(!checked_); });
    return true;
}

void TRadioButton::SetChecked(bool checked) {
    if (checked_ == checked) return;
    if (checked) {
        for (TControl* sibling : Parent()->children()) {
            if (sibling != this && sibling->kind() == ControlKind::RadioButton)
                static_cast<TRadioButton*>(sibling)->SetChecked(false);
        }
    }
    store(checked);
    if (checked && OnClick) OnClick(this);
}

bool TRadioButton::userClick() {
    if (!userCanReach()) return false;
    if (!checked_) application().guard([&] { SetChecked(true); });
    return true;
}

}  // namespace toolkit
