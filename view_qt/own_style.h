#pragma once

namespace view_qt {

// The window's places and sizes are laid out for Fusion's frames, margins and
// indicators: a style with wider ones (Adwaita) would cut its results and
// captions without a mark. The program draws with Fusion whatever style the
// desktop or the command line (-style, QT_STYLE_OVERRIDE) asks for; the
// desktop's palette and fonts stay. Called once the application exists,
// before any window.
void useOwnStyle();

}  // namespace view_qt
