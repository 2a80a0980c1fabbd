#pragma once

#include "toolkit/control.h"
#include "view_support/binding.h"
#include "view_support/settler.h"
#include "view_web/dom.h"

namespace view_web {

using view_support::act;
using view_support::Settler;

// The element that shows one control of the model.
class Binding : public view_support::Binding {
public:
    // The element placed at the control's box.
    virtual val element() const = 0;
    // The element the keyboard focus goes to (a page control's active tab).
    virtual val focusElement() const { return element(); }
    // The element that holds the controls inside this one.
    virtual val container() const { return element(); }
    // The element has its box, in pixels.
    virtual void placed(int /*width*/, int /*height*/) {}
};

// Shows a disabled control as the page's own controls show theirs.
void showEnabled(val element, const toolkit::TControl& control);

}  // namespace view_web
