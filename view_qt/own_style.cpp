#include "view_qt/own_style.h"

#include <QApplication>

namespace view_qt {

void useOwnStyle() {
    QApplication::setStyle(QStringLiteral("Fusion"));
}

}  // namespace view_qt
