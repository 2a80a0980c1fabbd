#include "view_web/buttons.h"

#include "toolkit/field_names.h"

namespace view_web {

namespace {

val buttonInput(const char* type) {
    val input = makeElement("input");
    setProperty(input, "type", type);
    return input;
}

// A button's <label> round its input and its caption.
val captionLabel(const char* className, const std::string& caption, const val& input) {
    val label = makeElement("label", className);
    val text = makeElement("span");
    setProperty(text, "textContent", toolkit::plainCaption(caption));
    label.call<void>("append", input, text);
    return label;
}

}  // namespace

void showEnabled(val element, const toolkit::TControl& control) {
    toggleClass(element, "disabled", !control.Enabled());
}

// The header declares input_ before label_, so the input exists when captionLabel puts it into the
// label; swapping the two members would break this.
CheckBox::CheckBox(toolkit::TCheckBox& box, Settler& settler)
    : box_(box),
      input_(buttonInput("checkbox")),
      label_(captionLabel("check", box.Caption, input_)) {
    setFlag(input_, "checked", box.Checked());
    listeners_.listen(input_, "click", [this, &settler](val) {
        act(settler, [&] { return box_.userClick(); });
        // The browser flips the box by itself before the click handler runs. Writing the model's
        // state back undoes that when the model kept its old state.
        setFlag(input_, "checked", box_.Checked());
    });
}

void CheckBox::sync(toolkit::Change change) {
    if (change == toolkit::Change::Checked) setFlag(input_, "checked", box_.Checked());
}

void CheckBox::syncEnabled(bool enabled) {
    setFlag(input_, "disabled", !enabled);
    showEnabled(label_, box_);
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
}

void RadioButton::syncEnabled(bool enabled) {
    setFlag(input_, "disabled", !enabled);
    showEnabled(label_, button_);
}

// Writes the checked state and the tab stop together. A tabIndex of -1 takes the input out of the
// page's tab order, while script can still give it the focus.
void RadioButton::showModelState() {
    setFlag(input_, "checked", button_.Checked());
    setNumber(input_, "tabIndex", button_.TabStop() ? 0 : -1);
}

Label::Label(const toolkit::TLabel& label)
    : label_(label), element_(makeElement(label.FocusControl ? "label" : "span", "label")) {
    setProperty(element_, "textContent", toolkit::plainCaption(label.Caption));
    if (label.FocusControl == nullptr) return;
    setAttribute(element_, "for", label.FocusControl->Name());
    listeners_.listen(element_, "click", [](val event) { event.call<void>("preventDefault"); });
}

void Label::syncEnabled(bool /*enabled*/) {
    showEnabled(element_, label_);
}

GroupBox::GroupBox(const toolkit::TGroupBox& group)
    : group_(group), element_(makeElement("fieldset", "group")) {
    const std::string caption = toolkit::plainCaption(group.Caption);
    if (!caption.empty()) {
        val legend = makeElement("legend");
        setProperty(legend, "textContent", caption);
        append(element_, legend);
    } else {
        toggleClass(element_, "no-caption", true);
    }
}

void GroupBox::syncEnabled(bool /*enabled*/) {
    showEnabled(element_, group_);
}

}  // namespace view_web
