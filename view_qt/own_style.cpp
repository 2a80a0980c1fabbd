#include "view_qt/own_style.h"

#include <QApplication>

namespace view {

void useOwnStyle() {
    QApplication::setStyle(QStringLiteral("Fusion"));
}

}  // namespace view
