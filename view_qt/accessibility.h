#pragma once

#include <functional>

#include "toolkit/control.h"

class QWidget;

namespace view_qt {

// Makes assistive tools see the tab row as a list of page tabs. Installing
// it again does nothing.
void installAccessibility();

using WidgetOf = std::function<QWidget*(const toolkit::TControl&)>;

// Names every input and result field under `root` for assistive tools after
// the labels whose FocusControl it is, never after where they stand: the
// group it stands in and its first label give its name ("Mode 0 Deviation"),
// a later label (the unit) its description. The first label is the field's
// buddy. Controls without a widget yet are passed over.
void nameFields(const toolkit::TControl& root, const WidgetOf& widgetOf);

}  // namespace view_qt
