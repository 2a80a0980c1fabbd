#include "view_qt/keys.h"

#include <QKeyEvent>

namespace view_qt {

toolkit::FormKey focusStepKey(bool next) {
    return next ? toolkit::FormKey::Tab : toolkit::FormKey::ShiftTab;
}

std::optional<toolkit::FormKey> formKey(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Left:
            return toolkit::FormKey::Left;
        case Qt::Key_Right:
            return toolkit::FormKey::Right;
        case Qt::Key_Up:
            return toolkit::FormKey::Up;
        case Qt::Key_Down:
            return toolkit::FormKey::Down;
        default:
            return std::nullopt;
    }
}

std::optional<toolkit::GridKey> gridKey(const QKeyEvent& event) {
    const bool control = event.modifiers() & Qt::ControlModifier;
    switch (event.key()) {
        case Qt::Key_Up:
            return toolkit::GridKey::Up;
        case Qt::Key_Down:
            return toolkit::GridKey::Down;
        case Qt::Key_Left:
            return toolkit::GridKey::Left;
        case Qt::Key_Right:
            return toolkit::GridKey::Right;
        case Qt::Key_PageUp:
            return toolkit::GridKey::PageUp;
        case Qt::Key_PageDown:
            return toolkit::GridKey::PageDown;
        case Qt::Key_Home:
            return control ? toolkit::GridKey::CtrlHome : toolkit::GridKey::Home;
        case Qt::Key_End:
            return control ? toolkit::GridKey::CtrlEnd : toolkit::GridKey::End;
        default:
            return std::nullopt;
    }
}

std::array<PageShortcut, 2> pageShortcuts() {
    return {{
        {{QKeySequence(Qt::CTRL | Qt::Key_Tab)}, toolkit::FormKey::CtrlTab},
        {{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
         toolkit::FormKey::CtrlShiftTab},
    }};
}

}  // namespace view_qt
