#pragma once

namespace view {

// Makes assistive tools see the tab row as a list of page tabs. Installing
// it again does nothing.
void installAccessibility();

}  // namespace view
