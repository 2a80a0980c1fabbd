#include "toolkit/control.h"

#include <cstdio>
#include <cstdlib>

#include "toolkit/control_cast.h"
#include "toolkit/form.h"
#include "toolkit/page_control.h"

namespace toolkit {

TControl::TControl(ControlKind kind, TControl& parent, std::string name)
    : kind_(kind), name_(std::move(name)), form_(&parent.form()), parent_(&parent) {
    parent.children_.push_back(this);
    form_->registerControl(*this);
}

TControl::TControl(ControlKind kind, TForm& self, std::string name)
    : kind_(kind), name_(std::move(name)), form_(&self) {}

void wrongControlKind(const TControl& control, const char* wanted) {
    std::fprintf(stderr, "tavolin: control %s taken as the wrong class (%s)\n",
                 control.Name().c_str(), wanted);
    std::abort();
}

Application& TControl::application() const {
    return form_->application();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The focus moves on before the views hear of it, so that no view ever
    // holds its focus on a control it disables.
    if (!enabled) form_->keepFocusReachable();
    changed(Change::Enabled);
}

const TControl* TControl::reachBlocker() const {
    if (!form_->Showing()) return form_;
    for (const TControl* c = this; c != nullptr; c = c->parent_) {
        if (!c->enabled_) return c;
        if (c->kind_ == ControlKind::TabSheet && !static_cast<const TTabSheet*>(c)->isVisiblePage())
            return c;
    }
    return nullptr;
}

void TControl::changed(Change change) {
    form_->notify(*this, change);
}

// A tab sheet's controls reach the screen only while that sheet is the page shown.
void TControl::markOnScreen() {
    onScreen_ = true;
    for (TControl* child : children_) {
        if (child->kind_ == ControlKind::TabSheet &&
            !static_cast<const TTabSheet*>(child)->isVisiblePage())
            continue;
        child->markOnScreen();
    }
}

}  // namespace toolkit
