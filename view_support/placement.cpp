/*
 * Finds a control's box on the screen by adding up design places through its parents and scaling
 * the sum.
 */
#include "view_support/placement.h"

#include <algorithm>

#include "toolkit/field_names.h"

namespace view_support {

Box placeOf(const toolkit::TControl& control, const toolkit::TControl& origin, const Scale& scale,
            const TextWidth& textWidth) {
    int left = control.Left;
    int top = control.Top;
    for (const toolkit::TControl* c = control.Parent(); c != nullptr && c != &origin;
         c = c->Parent()) {
        left += c->Left;
        top += c->Top;
    }
    int width = scale.scaled(control.Width);
    if (control.kind() == toolkit::ControlKind::Label)
        width = std::max(width, textWidth(toolkit::plainCaption(control.Caption)));
    // Scaling the sum rounds once: at 3/2, places 1 and 1 give 3, where scaling each would give 2
    // + 2 = 4.
    return {scale.scaled(left), scale.scaled(top), width, scale.scaled(control.Height)};
}

}  // namespace view_support
