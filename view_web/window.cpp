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
    build(form, client_);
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
    switch (control.kind()) {
        case ControlKind::Label:
            return std::make_unique<Label>(static_cast<toolkit::TLabel&>(control));
        case ControlKind::Edit:
            return std::make_unique<EditBox>(static_cast<toolkit::TEdit&>(control), *this, font_);
        case ControlKind::CheckBox:
            return std::make_unique<CheckBox>(static_cast<toolkit::TCheckBox&>(control), *this);
        case ControlKind::RadioButton:
            return std::make_unique<RadioButton>(static_cast<toolkit::TRadioButton&>(control),
                                                 *this);
        case ControlKind::GroupBox:
            return std::make_unique<GroupBox>(static_cast<toolkit::TGroupBox&>(control));
        case ControlKind::ComboBox:
            return std::make_unique<ComboBox>(static_cast<toolkit::TComboBox&>(control), *this,
                                              font_);
        case ControlKind::PageControl:
            return std::make_unique<PageControl>(static_cast<toolkit::TPageControl&>(control),
                                                 *this, font_, scale_.scaled(control.Width),
                                                 scale_.scaled(control.Height));
        case ControlKind::StringGrid: {
            auto grid =
                std::make_unique<Grid>(static_cast<toolkit::TStringGrid&>(control), *this, scale_,
                                       scale_.scaled(control.Width), scale_.scaled(control.Height));
            grids_.push_back(grid.get());
            return grid;
        }
        case ControlKind::Form:
        case ControlKind::TabSheet:
            break;
    }
    return nullptr;
}

void Window::build(toolkit::TControl& control, val parent) {
    for (toolkit::TControl* child : control.children()) {
        // Tab sheets are the pages of their page control's element.
        if (child->kind() == ControlKind::TabSheet) continue;
        std::unique_ptr<Binding> made = makeBinding(*child);
        if (!made) continue;
        Binding& binding = *bindings_.emplace(child, std::move(made)).first->second;
        val element = binding.element();
        setAttribute(element, "data-control", child->Name());
        // A field's id is its name, by which its captions are its labels.
        if (child->kind() == ControlKind::Edit || child->kind() == ControlKind::ComboBox)
            setProperty(binding.focusElement(), "id", child->Name());
        place(*child, binding);
        name(*child, binding);
        append(parent, element);
        binding.sync(toolkit::Change::Enabled);

        if (child->kind() == ControlKind::PageControl) {
            auto& pageControl = static_cast<toolkit::TPageControl&>(*child);
            for (toolkit::TTabSheet* sheet : pageControl.pages())
                unbuilt_.add(*sheet);
            if (pageControl.ActivePage() != nullptr) buildPage(*pageControl.ActivePage());
        } else {
            build(*child, binding.container());
        }
    }
}

// Makes the elements of a page's controls unless they are made already; true
// when it made them.
bool Window::buildPage(const toolkit::TTabSheet& sheet) {
    toolkit::TTabSheet* page = unbuilt_.take(sheet);
    if (page == nullptr) return false;
    auto& pages = static_cast<PageControl&>(*bindings_.at(&page->PageControl()));
    build(*page, pages.page(*page));
    return true;
}

Binding* Window::bindingFor(const toolkit::TControl& control) {
    for (const toolkit::TTabSheet* sheet : unbuilt_.above(control))
        buildPage(*sheet);
    const auto it = bindings_.find(&control);
    return it == bindings_.end() ? nullptr : it->second.get();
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
    const auto it = bindings_.find(&control);
    if (it == bindings_.end()) return;
    // A page about to be shown for the first time gets its elements first.
    if (change == toolkit::Change::ActivePage && control.kind() == ControlKind::PageControl) {
        const toolkit::TTabSheet* active =
            static_cast<toolkit::TPageControl&>(control).ActivePage();
        if (active != nullptr) buildPage(*active);
    }
    it->second->sync(change);
}

void Window::reportFocus() {
    toolkit::TControl* control = controlOf(activeElement());
    if (control != nullptr && control != &form_ && control != form_.ActiveControl())
        form_.userFocus(*control);
}

void Window::settle() {
    for (Binding* grid : grids_)
        grid->flush();
    showFocus();
    if (settled_) settled_();
}

void Window::showFocus() {
    if (focusHeld_) return;
    const toolkit::TControl* active = form_.ActiveControl();
    if (active == nullptr) return;
    Binding* binding = bindingFor(*active);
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
    Binding* binding = active == nullptr ? nullptr : bindingFor(*active);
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
        if (control->kind() == ControlKind::TabSheet)
            buildPage(static_cast<const toolkit::TTabSheet&>(*control));
    }
    // Every control has its element now: a mark for tests and tools.
    setAttribute(client_, "data-complete", "");
}

}  // namespace view_web
