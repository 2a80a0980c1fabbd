#pragma once

#include "toolkit/buttons.h"
#include "view_win32/binding.h"

namespace view_win32 {

// The controls that only show their caption.

// A label on one line, as wide as its caption at least.
class Label final : public NativeControl {
public:
    Label(toolkit::TLabel& label, const Site& site);
};

// A group box, drawn by the platform. It holds the places of its controls,
// not their windows: they lie in its page, above it.
class GroupBox final : public NativeControl {
public:
    GroupBox(toolkit::TGroupBox& group, const Site& site);
};

}  // namespace view_win32
