#pragma once

#include "toolkit/control.h"
#include "view_support/settler.h"

class QWidget;

namespace view_qt {

using view_support::act;
using view_support::Settler;

// A widget that shows one control of the model.
class Binding {
public:
    virtual ~Binding() = default;
    virtual QWidget& widget() = 0;
    // Shows what the control changed; the enabled state is handled by the
    // window for every binding alike.
    virtual void sync(toolkit::Change change) = 0;
};

}  // namespace view_qt
