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

}  // namespace view_web
