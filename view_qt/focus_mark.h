#pragma once

class QColor;
class QPainter;
class QRect;

namespace view_qt {

// The platform's focus mark: a dotted rectangle, every other pixel, drawn
// whatever the style and whether or not the focus came from the keyboard.
void drawFocusMark(QPainter& painter, const QRect& rect, const QColor& color);

}  // namespace view_qt
