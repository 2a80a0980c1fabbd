#pragma once

#include "toolkit/application.h"

class QWidget;

namespace view_qt {

// The fault report: a modal message box with the report's title and text,
// the stop icon and one OK button. Returns when the user has pressed OK;
// until then no window of the program takes input.
void showFaultReport(QWidget* parent, const toolkit::FaultReport& report);

}  // namespace view_qt
