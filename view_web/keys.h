#pragma once

#include <optional>

#include "toolkit/keyboard.h"
#include "toolkit/string_grid.h"
#include "view_web/dom.h"

// The page's one map of the browser's keys to the keys of the model's rules.
namespace view_web {

// Tab with its modifiers, and the arrows without any. The browser keeps
// Ctrl+Tab for its own tabs: Alt+Page Down and Alt+Page Up step the pages
// in its place. None for a key the rules do not know.
std::optional<toolkit::FormKey> formKey(const KeyPress& press);

// A key of the grid's rules, with Ctrl for Ctrl+Home and Ctrl+End; none for
// a key the grid does not know.
std::optional<toolkit::GridKey> gridKey(const KeyPress& press);

// The keys of the common values' drop-down list, which the page draws
// itself where the other views have the platform's own. F4, Alt+Down and
// Alt+Up open or close it.
enum class ListKey { Toggle, Down, Up, PageDown, PageUp, Choose, Close };
std::optional<ListKey> listKey(const KeyPress& press);

// The keys of the fault report, a dialog of one button: Tab, which stays on
// the button, and Enter and Escape, which close it.
enum class ReportKey { Tab, Close };
std::optional<ReportKey> reportKey(const KeyPress& press);

}  // namespace view_web
