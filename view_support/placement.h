#pragma once

#include <functional>
#include <string_view>

#include "toolkit/control.h"
#include "view_support/design.h"

namespace view_support {

// The width in pixels of a text (UTF-8) in the window's font, as the view's
// platform measures it.
using TextWidth = std::function<int(std::string_view text)>;

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A control's place on the screen in the coordinates of `origin`, its parent
// or one further up (a view whose group boxes hold no controls of their own
// places them in the page): the description's places from the control up to
// `origin` added, then scaled. A label is as wide as its caption at least,
// as the platform's labels size themselves to it.
Box placeOf(const toolkit::TControl& control, const toolkit::TControl& origin, const Scale& scale,
            const TextWidth& textWidth);

}  // namespace view_support
