#pragma once

#include <QWidget>

#include "toolkit/control.h"
#include "view_support/binding.h"
#include "view_support/settler.h"

namespace view_qt {

using view_support::act;
using view_support::Settler;

// A widget that shows one control of the model.
class Binding : public view_support::Binding {
public:
    virtual QWidget& widget() = 0;
    // A widget shows its control's enabled state as Qt's own: greyed, and
    // out of the way of the focus.
    void syncEnabled(bool enabled) final { widget().setEnabled(enabled); }
};

}  // namespace view_qt
