#include "view_web/text_width.h"

#include <cmath>

namespace view_web {

namespace {
// A narrow sans face, as the desktop views use, so the captions keep to the
// widths of the layout; the page's style sheet names the same faces.
constexpr const char* faces =
    "\"DejaVu Sans Condensed\", \"DejaVu Sans\", \"Liberation Sans Narrow\", \"Arial Narrow\", "
    "sans-serif";
}  // namespace

// A little tighter than the face's own spacing, as in the desktop views.
const char* const WindowFont::letterSpacing = "-0.25px";

WindowFont::WindowFont(int pixels, int lineHeight)
    : pixels_(pixels),
      lineHeight_(lineHeight),
      css_("condensed " + std::to_string(pixels) + "px " + faces),
      context_(makeElement("canvas").call<val>("getContext", val("2d"))) {
    context_.set("font", val(css_));
    context_.set("letterSpacing", val(letterSpacing));
}

int WindowFont::width(std::string_view text) const {
    return static_cast<int>(std::ceil(measure(context_, text)));
}

double WindowFont::advance(char c) const {
    double& width = advances_[static_cast<std::size_t>(c - ' ')];
    if (width == 0) width = measure(context_, std::string_view(&c, 1));
    return width;
}

bool WindowFont::fits(std::string_view text, int room) const {
    // Kerning may widen a pair a little: the sum must leave that much over.
    constexpr double pairSlack = 1.1;
    constexpr std::size_t longestJudged = 64;
    if (text.size() <= longestJudged) {
        double sum = 0;
        bool plain = true;
        for (const char c : text) {
            if (c < ' ' || c > '~') {
                plain = false;
                break;
            }
            sum += advance(c);
        }
        if (plain && sum * pairSlack + 1 <= room) return true;
    }
    return width(text) <= room;
}

}  // namespace view_web
