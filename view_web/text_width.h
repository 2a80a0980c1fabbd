#pragma once

#include <string_view>

#include "view_web/dom.h"

namespace view_web {

// The window's one font: its CSS font and the height of a line of text, by
// which the form's places scale; and the width of a text in it, measured as
// the page draws it.
class WindowFont {
public:
    // The font of the form's design at the CSS screen of 96 pixels an inch.
    WindowFont(int pixels, int lineHeight);

    static const char* const letterSpacing;

    const std::string& css() const { return css_; }
    int pixels() const { return pixels_; }
    int lineHeight() const { return lineHeight_; }
    int width(std::string_view text) const;

private:
    int pixels_;
    int lineHeight_;
    std::string css_;
    val context_;
};

}  // namespace view_web
