#pragma once

#include <array>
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
    // Whether the text is at most `room` wide. A short text of plain ASCII is
    // judged by its characters' widths, each measured once, so that a field
    // rewritten at every keystroke is not measured at every keystroke.
    bool fits(std::string_view text, int room) const;

private:
    double advance(char c) const;

    int pixels_;
    int lineHeight_;
    std::string css_;
    val context_;
    // The width of each printable ASCII character alone, 0 until measured.
    mutable std::array<double, 95> advances_{};
};

}  // namespace view_web
