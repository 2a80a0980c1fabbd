#include "view_web/buttons.h"

#include "toolkit/field_names.h"

namespace view_web {

namespace {

val buttonInput(const char* type) {
    val input = makeElement("input");
    input.set("type", val(type));
    return input;
}

// A button's <label> round its input and its caption.
val captionLabel(const char* className, const std::string& caption, const val& input) {
    val label = makeElement("label", className);
    val text = makeElement("span");
    text.set("textContent", toJs(toolkit::plainCaption(caption)));
    label.call<void>("append", input, text);
    return label;
}

}  // namespace

void showEnabled(val element, const toolkit::TControl& control) {
    element["classList"].call<void>("toggle", val("disabled"), val(!control.Enabled()));
}

CheckBox::CheckBox(toolkit::TCheckBox& box, Settler& settler)
    : box_(box),
      input_(buttonInput("checkbox")),
      label_(captionLabel("check", box.Caption, input_)) {
    input_.set("checked", val(box.Checked()));
    listeners_.listen(input_, "click", [this, &settler](val) {
        act(settler, [&] { return box_.userClick(); });
        input_.set("checked", val(box_.Checked()));
    });
}

void CheckBox::sync(toolkit::Change change) {
    if (change == toolkit::Change::Checked) input_.set("checked", val(box_.Checked()));
    if (change == toolkit::Change::Enabled) {
        input_.set("disabled", val(!box_.Enabled()));
        showEnabled(label_, box_);
    }
}

RadioButton::RadioButton(toolkit::TRadioButton& button, Settler& settler)
    : button_(button),
      input_(buttonInput("radio")),
      label_(captionLabel("radio", button.Caption, input_)) {
    showModelState();
    listeners_.listen(input_, "click", [this, &settler](val) {
        act(settler, [&] { return button_.userClick(); });
        showModelState();
    });
}

void RadioButton::sync(toolkit::Change change) {
    if (change == toolkit::Change::Checked) showModelState();
    if (change == toolkit::Change::Enabled) {
        input_.set("disabled", val(!button_.Enabled()));
        showEnabled(label_, button_);
    }
}

void RadioButton::showModelState() {
    input_.set("checked", val(button_.Checked()));
    input_.set("tabIndex", val(button_.TabStop() ? 0 : -1));
}

Label::Label(const toolkit::TLabel& label) : label_(label), element_(makeElement("span", "label")) {
    element_.set("textContent", toJs(toolkit::plainCaption(label.Caption)));
}

void Label::sync(toolkit::Change change) {
    if (change == toolkit::Change::Enabled) showEnabled(element_, label_);
}

GroupBox::GroupBox(const toolkit::TGroupBox& group)
    : group_(group), element_(makeElement("fieldset", "group")) {
    const std::string caption = toolkit::plainCaption(group.Caption);
    if (!caption.empty()) {
        val legend = makeElement("legend");
        legend.set("textContent", toJs(caption));
        element_.call<void>("append", legend);
    } else {
        element_["classList"].call<void>("add", val("no-caption"));
    }
}

void GroupBox::sync(toolkit::Change change) {
    if (change == toolkit::Change::Enabled) showEnabled(element_, group_);
}

}  // namespace view_web
