#pragma once

#include "toolkit/control.h"

namespace toolkit {

// What a check box and a radio button share: the state and its event.
class TButtonControl : public TControl {
public:
    bool Checked() const { return checked_; }
    TNotifyEvent OnClick;

protected:
    TButtonControl(ControlKind kind, TControl& parent, std::string name)
        : TControl(kind, parent, std::move(name)) {}

    // Sets the state and reports the change; whether it changed.
    bool store(bool checked);

    bool checked_ = false;
};

class TCheckBox : public TButtonControl {
public:
    TCheckBox(TControl& parent, std::string name)
        : TButtonControl(ControlKind::CheckBox, parent, std::move(name)) {}

    // A change of state runs OnClick once before this returns; a fault there
    // travels on to the writer.
    void SetChecked(bool checked);

    // The user clicks the box: the state toggles.
    bool userClick();
};

// Radio buttons are exclusive among the radio buttons of one parent.
class TRadioButton : public TButtonControl {
public:
    TRadioButton(TControl& parent, std::string name)
        : TButtonControl(ControlKind::RadioButton, parent, std::move(name)) {}

    // Checking unchecks the siblings, then runs OnClick; unchecking runs nothing.
    void SetChecked(bool checked);
    // Only the checked button of a group is a tab stop.
    bool TabStop() const { return checked_; }

    // The user clicks the button; a click on the checked one does nothing.
    bool userClick();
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
