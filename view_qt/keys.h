#pragma once

#include <QKeySequence>
#include <QList>
#include <array>
#include <optional>

#include "toolkit/keyboard.h"
#include "toolkit/string_grid.h"

class QKeyEvent;

// The Qt view's one map of the platform's keys to the keys of the model's
// rules. Tab and Shift+Tab reach the window as Qt's focus moves, not as key
// presses; Ctrl+Tab and Ctrl+Shift+Tab as the page control's shortcuts.
namespace view_qt {

// Tab (next) or Shift+Tab, from Qt's step of the focus to the next or the
// previous widget.
toolkit::FormKey focusStepKey(bool next);

// An arrow key pressed, whatever the modifiers; none for any other key.
std::optional<toolkit::FormKey> formKey(const QKeyEvent& event);

// A key of the grid's rules, with Ctrl for Ctrl+Home and Ctrl+End; none for
// a key the grid does not know.
std::optional<toolkit::GridKey> gridKey(const QKeyEvent& event);

// The key sequences that step the pages while the focus is inside the page
// control. A platform may report one press under several of a direction's
// sequences at once (X11 gives Ctrl+Shift+Tab as both Ctrl+Shift+Tab and
// Ctrl+Backtab); they all mean the same.
struct PageShortcut {
    QList<QKeySequence> sequences;
    toolkit::FormKey key;
};
std::array<PageShortcut, 2> pageShortcuts();

}  // namespace view_qt
