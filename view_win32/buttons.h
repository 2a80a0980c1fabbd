#pragma once

#include "toolkit/buttons.h"
#include "view_win32/binding.h"

namespace view_win32 {

// A check box or a radio button, which leave the state to the model: a click
// asks the model, and the button then shows the state the model holds.
class ClickButton : public NativeControl {
public:
    void sync(toolkit::Change change) override;
    void command(int code) override;

protected:
    using NativeControl::NativeControl;

    virtual bool click() = 0;
    virtual void showChecked() = 0;
    void showCheck(bool checked);
};

class CheckBox final : public ClickButton {
public:
    CheckBox(toolkit::TCheckBox& box, const Site& site);

private:
    bool click() override { return box_.userClick(); }
    void showChecked() override { showCheck(box_.Checked()); }

    toolkit::TCheckBox& box_;
};

// A group of radio buttons starts at the first of its parent, and only its
// checked button is a tab stop.
class RadioButton final : public ClickButton {
public:
    RadioButton(toolkit::TRadioButton& button, const Site& site);

private:
    bool click() override { return button_.userClick(); }
    void showChecked() override;

    toolkit::TRadioButton& button_;
};

}  // namespace view_win32
