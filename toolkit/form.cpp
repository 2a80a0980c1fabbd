#include "toolkit/form.h"

#include "toolkit/application.h"
#include "toolkit/page_control.h"

namespace toolkit {

TForm::TForm(Application& application, std::string name)
    : TControl(ControlKind::Form, *this, std::move(name)), application_(application) {}

void TForm::registerControl(TControl& control) {
    controls_.push_back(&control);
    byName_.emplace(control.Name(), &control);
}

TControl* TForm::findControl(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void TForm::Show() {
    if (showing_) return;
    showing_ = true;
    markOnScreen();
    for (TControl* control : controls_) {
        if (control->kind() == ControlKind::PageControl)
            static_cast<TPageControl*>(control)->windowShown();
    }
}

}  // namespace toolkit
