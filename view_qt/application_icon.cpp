#include "view_qt/application_icon.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>

namespace view_qt {

void ApplicationIcon::setAfterFirstFrame(QWidget& window) {
    if (set_) return;
    if (window.isMinimized()) {
        set();
        return;
    }
    window_ = &window;
    window.installEventFilter(this);
}

void ApplicationIcon::set() {
    if (set_) return;
    set_ = true;
    if (window_ != nullptr) window_->removeEventFilter(this);
    QApplication::setWindowIcon(QIcon(file_));
}

bool ApplicationIcon::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint && !queued_) {
        queued_ = true;
        // Queued: it runs once the paint pass and its flush to the screen are over.
        QMetaObject::invokeMethod(
            this, [this] { set(); }, Qt::QueuedConnection);
    }
    return false;
}

}  // namespace view_qt
