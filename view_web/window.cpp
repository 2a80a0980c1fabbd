#include "view_web/window.h"

#include <optional>

#include "toolkit/field_names.h"
#include "toolkit/keyboard.h"
#include "view_support/placement.h"
#include "view_web/buttons.h"
#include "view_web/fields.h"
#include "view_web/grid.h"
#include "view_web/keys.h"
#include "view_web/page_control.h"

namespace view_web {

namespace {

using toolkit::ControlKind;
using toolkit::FormKey;

// The CSS screen has 96 pixels an inch, whatever the device's.
constexpr int cssPixelsPerInch = 96;
// Milliseconds after start by which the pages not on show are made.
constexpr int hiddenPagesLatest = 200;

}  // namespace

Window::Window(toolkit::TForm& form, val client)
    : form_(form),
      design_(form),
      font_(design_.fontPixels(cssPixelsPerInch),
            design_.forDpi(design_.textHeight(), cssPixelsPerInch)),
      scale_(design_, font_.lineHeight()),
      client_(std::move(client)) {
    setBox(client_, 0, 0, scale_.scaled(form.ClientWidth), scale_.scaled(form.ClientHeight));
    client_["style"].set("font", val(font_.css()));
    client_["style"].set("letterSpacing", val(WindowFont::letterSpacing));
    setPixels(client_, "lineHeight", font_.lineHeight());
    client_["style"].set("position", val("relative"));
    setAttribute(client_, "data-control", form.Name());
    setProperty(document(), "title", form.Caption);
    tree_.build(form);
    listeners_.listen(client_, "keydown", [this](val event) { key(std::move(event)); });
    val capture = val::object();
    capture.set("capture", val(true));
    listeners_.listen(
        client_, "mousedown", [this](val event) { press(std::move(event)); }, capture);
    listeners_.listen(document(), "mousedown",
                      [this](val event) { pressOutside(std::move(event)); });
    form_.setObserver(this);
}

Window::~Window() {
    form_.setObserver(nullptr);
}

std::unique_ptr<Binding> Window::makeBinding(toolkit::TControl& control) {
    using toolkit::controlCast;
    switch (control.kind()) {
        case ControlKind::Label:
            return std::make_unique<Label>(controlCast<toolkit::TLabel>(control));
        case ControlKind::Edit:
            return std::make_unique<EditBox>(controlCast<toolkit::TEdit>(control), *this, font_);
        case ControlKind::CheckBox:
            return std::make_unique<CheckBox>(controlCast<toolkit::TCheckBox>(control), *this);
        case ControlKind::RadioButton:
            return std::make_unique<RadioButton>(controlCast<toolkit::TRadioButton>(control),
                                                 *this);
        case ControlKind::GroupBox:
            return std::make_unique<GroupBox>(controlCast<toolkit::TGroupBox>(control));
        case ControlKind::ComboBox:
            return std::make_unique<ComboBox>(controlCast<toolkit::TComboBox>(control), *this,
                                              font_);
        case ControlKind::PageControl:
            return std::make_unique<PageControl>(controlCast<toolkit::TPageControl>(control), *this,
                                                 font_, scale_.scaled(control.Width),
                                                 scale_.scaled(control.Height));
        case ControlKind::StringGrid:
            return std::make_unique<Grid>(controlCast<toolkit::TStringGrid>(control), *this, scale_,
                                          scale_.scaled(control.Width),
                                          scale_.scaled(control.Height));
        // Tab sheets are the pages of their page control's element.
        case ControlKind::Form:
        case ControlKind::TabSheet:
            break;
    }
    return nullptr;
}

Binding* Window::make(toolkit::TControl& control) {
    std::unique_ptr<Binding> made = makeBinding(control);
    if (!made) return nullptr;
    Binding& binding = *owned_.emplace_back(std::move(made));
    val element = binding.element();
    setAttribute(element, "data-control", control.Name());
    // A field's id is its name, by which its captions are its labels.
    if (control.kind() == ControlKind::Edit || control.kind() == ControlKind::ComboBox)
        setProperty(binding.focusElement(), "id", control.Name());
    place(control, binding);
    name(control, binding);
    append(containerOf(control), element);
    binding.syncEnabled(control.Enabled());
    return &binding;
}

val Window::containerOf(const toolkit::TControl& control) const {
    const toolkit::TControl& parent = *control.Parent();
    if (&parent == &form_) return client_;
    if (parent.kind() == ControlKind::TabSheet) {
        const auto& sheet = toolkit::controlCast<toolkit::TTabSheet>(parent);
        return static_cast<const PageControl*>(tree_.find(sheet.PageControl()))->page(sheet);
    }
    return tree_.find(parent)->container();
}

void Window::place(const toolkit::TControl& control, Binding& binding) const {
    const view_support::Box box =
        view_support::placeOf(control, *control.Parent(), scale_,
                              [this](std::string_view text) { return font_.width(text); });
    val element = binding.element();
    // Labels size themselves to their caption, as the model's labels do.
    setBox(element, box.left, box.top, box.width, box.height,
           control.kind() == ControlKind::Label ? "min-width" : "width");
    binding.placed(box.width, box.height);
}

// Names and descriptions for assistive tools: a field's are the form's field
// names; buttons, groups and tabs are named by their captions.
void Window::name(const toolkit::TControl& control, Binding& binding) const {
    // The tab row carries the page control's name, not the tab in front; a
    // caption is read as the text it shows.
    if (control.kind() == ControlKind::PageControl || control.kind() == ControlKind::Label) return;
    const toolkit::FieldName field = toolkit::fieldName(control);
    val target = binding.focusElement();
    if (control.kind() == ControlKind::GroupBox) target = binding.element();
    if (!field.name.empty()) setAttribute(target, "aria-label", field.name);
    if (!field.description.empty()) setAttribute(target, "aria-description", field.description);
    if (control.kind() == ControlKind::GroupBox && field.name.empty() && !control.Caption.empty())
        setAttribute(target, "aria-label", toolkit::plainCaption(control.Caption));
}

toolkit::TControl* Window::controlOf(val element) const {
    const std::optional<std::string> name = controlName(element);
    return name ? form_.findControl(*name) : nullptr;
}

void Window::controlChanged(toolkit::TControl& control, toolkit::Change change) {
    if (&control == &form_) {
        if (change == toolkit::Change::Focus) showFocus();
        return;
    }
    tree_.controlChanged(control, change);
}

void Window::reportFocus() {
    toolkit::TControl* control = controlOf(activeElement());
    if (control != nullptr && control != &form_ && control != form_.ActiveControl())
        form_.userFocus(*control);
}

void Window::settle() {
    tree_.settle();
    if (settled_) settled_();
}

void Window::showFocus() {
    if (focusHeld_) return;
    const toolkit::TControl* active = form_.ActiveControl();
    if (active == nullptr) return;
    Binding* binding = tree_.bindingFor(*active);
    if (binding == nullptr) return;
    val target = binding->focusElement();
    if (isActive(target)) return;
    target.call<void>("focus");
    // A focus given by script keeps a field's old caret; one the form's keys
    // moved selects the whole text, as on the desktop.
    if (toolkit::selectsTextOnFocus(form_)) target.call<void>("select");
}

void Window::giveFocusBack() {
    const toolkit::TControl* active = form_.ActiveControl();
    Binding* binding = active == nullptr ? nullptr : tree_.bindingFor(*active);
    if (binding == nullptr) return;
    val target = binding->focusElement();
    if (isActive(target)) target.call<void>("blur");
    target.call<void>("focus");
}

void Window::key(val event) {
    const std::optional<FormKey> key = formKey(keyPress(event));
    if (!key) return;
    const bool tab = *key == FormKey::Tab || *key == FormKey::ShiftTab;
    // Tab never leaves the window for the browser's own controls.
    if (tab) event.call<void>("preventDefault");
    if (act(*this, [&] { return form_.userKey(*key); })) event.call<void>("preventDefault");
}

// A press on what takes no focus now (a label, the window's face, a disabled
// field) leaves the focus where it is, as on the desktop.
void Window::press(val event) {
    const toolkit::TControl* control = controlOf(event["target"]);
    if (control == nullptr || !toolkit::canFocus(*control)) event.call<void>("preventDefault");
}

// Around the window too (its title bar, the help, the page's margin), a press
// on what takes no focus leaves the focus in the window.
void Window::pressOutside(val event) {
    const val target = event["target"];
    if (client_.call<bool>("contains", target)) return;
    const val focusable =
        target.call<val>("closest", val("a[href], button, input, select, textarea, [tabindex]"));
    if (focusable.isNull()) event.call<void>("preventDefault");
}

void Window::show() {
    form_.Show();
    settle();
    // The pages not on show get their elements once the first frame is out:
    // after the next animation frame, in a task of their own; a page in the
    // background has no frames, so a while later in any case.
    const val build = callback([this] { buildHiddenPages(); });
    val::global("requestAnimationFrame")(
        callback([build] { val::global("setTimeout")(build, val(0)); }));
    val::global("setTimeout")(build, val(hiddenPagesLatest));
}

void Window::buildHiddenPages() {
    if (complete_) return;
    complete_ = true;
    for (toolkit::TControl* control : form_.controls()) {
        if (const auto* sheet = toolkit::controlCastIf<toolkit::TTabSheet>(control))
            tree_.buildPage(*sheet);
    }
    // Every control has its element now: a mark for tests and tools.
    setAttribute(client_, "data-complete", "");
}

}  // namespace view_web
