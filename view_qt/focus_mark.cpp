#include "view_qt/focus_mark.h"

#include <QPainter>

namespace view_qt {

void drawFocusMark(QPainter& painter, const QRect& rect, const QColor& color) {
    if (rect.width() < 2 || rect.height() < 2) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(color, 0);
    pen.setDashPattern({1, 1});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The outline reaches one pixel past the given size, so width 10 needs 9.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

}  // namespace view_qt
