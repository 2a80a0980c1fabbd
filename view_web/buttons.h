#pragma once

#include "toolkit/buttons.h"
#include "view_web/binding.h"

namespace view_web {

// A check box or radio button: an <input> with its caption in a <label>. A
// click asks the model, and the input then shows the state the model holds.
// Only the checked radio button of a group is a tab stop; the arrows between
// radio buttons are the form's keyboard rules, as every key of the window.
class CheckBox : public Binding {
public:
    CheckBox(toolkit::TCheckBox& box, Settler& settler);

    val element() const override { return label_; }
    val focusElement() const override { return input_; }
    void syncEnabled(bool enabled) override;
    void sync(toolkit::Change change) override;

private:
    toolkit::TCheckBox& box_;
    Listeners listeners_;
    val input_;
    val label_;
};

class RadioButton : public Binding {
public:
    RadioButton(toolkit::TRadioButton& button, Settler& settler);

    val element() const override { return label_; }
    val focusElement() const override { return input_; }
    void syncEnabled(bool enabled) override;
    void sync(toolkit::Change change) override;

private:
    void showModelState();

    toolkit::TRadioButton& button_;
    Listeners listeners_;
    val input_;
    val label_;
};

// A caption. One that names or describes a field is that field's <label>,
// so that assistive tools tie the two (a disabled field's caption reads as
// disabled too); a click on it does nothing, as on the desktop.
class Label : public Binding {
public:
    explicit Label(const toolkit::TLabel& label);

    val element() const override { return element_; }
    void syncEnabled(bool enabled) override;
    void sync(toolkit::Change) override {}

private:
    const toolkit::TLabel& label_;
    val element_;
    Listeners listeners_;
};

// A group box: a <fieldset> whose <legend> interrupts the frame line, which
// runs through the middle of the caption; the places of the controls inside
// count from the group's top edge.
class GroupBox : public Binding {
public:
    explicit GroupBox(const toolkit::TGroupBox& group);

    val element() const override { return element_; }
    void syncEnabled(bool enabled) override;
    void sync(toolkit::Change) override {}

private:
    const toolkit::TGroupBox& group_;
    val element_;
};

}  // namespace view_web
