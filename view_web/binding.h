#pragma once

#include "toolkit/control.h"
#include "view_support/settler.h"
#include "view_web/dom.h"

namespace view_web {

using view_support::act;
using view_support::Settler;

// The element that shows one control of the model.
class Binding {
public:
    virtual ~Binding() = default;
    // The element placed at the control's box.
    virtual val element() const = 0;
    // The element the keyboard focus goes to (a page control's active tab).
    virtual val focusElement() const { return element(); }
    // The element that holds the controls inside this one.
    virtual val container() const { return element(); }
    // Shows what the control changed, the enabled state included.
    virtual void sync(toolkit::Change change) = 0;
    // Shows the changes collected since the last user action (the grid's cells).
    virtual void flush() {}
    // The element has its box, in pixels.
    virtual void placed(int /*width*/, int /*height*/) {}
};

// Shows a disabled control as the page's own controls show theirs.
void showEnabled(val element, const toolkit::TControl& control);

}  // namespace view_web
