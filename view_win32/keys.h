#pragma once

#include <windows.h>

#include <optional>

#include "toolkit/keyboard.h"
#include "toolkit/string_grid.h"

namespace view_win32 {

// The platform's keys as the keys of the model's rules, with the modifiers
// held down now. None for a key the rules do not know.
std::optional<toolkit::FormKey> formKey(WPARAM key);
std::optional<toolkit::GridKey> gridKey(WPARAM key);

}  // namespace view_win32
