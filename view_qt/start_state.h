#pragma once

#include <Qt>

namespace view_qt {

// The state in which the desktop asked the program to show its window:
// minimised, maximised or normal. On Windows this is the show command a
// shortcut passes on; the desktops of X11 and Wayland pass none, and a window
// manager that minimises or maximises new windows does so by itself.
Qt::WindowState requestedStartState();

}  // namespace view_qt
