#pragma once

#include "toolkit/control.h"

namespace toolkit {

class TCheckBox : public TControl {
public:
    TCheckBox(TControl& parent, std::string name)
        : TControl(ControlKind::CheckBox, parent, std::move(name)) {}

    bool Checked() const { return checked_; }
    // A change of state runs OnClick once before this returns; a fault there
    // travels on to the writer.
    void SetChecked(bool checked);
    TNotifyEvent OnClick;

    // The user clicks the box: the state toggles.
    bool userClick();

private:
    bool checked_ = false;
};

// Radio buttons are exclusive among the radio buttons of one parent.
class TRadioButton : public TControl {
public:
    TRadioButton(TControl& parent, std::string name)
        : TControl(ControlKind::RadioButton, parent, std::move(name)) {}

    bool Checked() const { return checked_; }
    // Checking unchecks the siblings, then runs OnClick; unchecking runs nothing.
    void SetChecked(bool checked);
    TNotifyEvent OnClick;
    // Only the checked button of a group is a tab stop.
    bool TabStop() const { return checked_; }

    // The user clicks the button; a click on the checked one does nothing.
    bool userClick();

private:
    bool checked_ = false;
};

class TLabel : public TControl {
public:
    TLabel(TControl& parent, std::string name)
        : TControl(ControlKind::Label, parent, std::move(name)) {}

    // The field the label describes: its name for assistive tools, or (a
    // unit after the field) its description. None for a heading.
    TControl* FocusControl = nullptr;
};

class TGroupBox : public TControl {
public:
    TGroupBox(TControl& parent, std::string name)
        : TControl(ControlKind::GroupBox, parent, std::move(name)) {}
};

}  // namespace toolkit
