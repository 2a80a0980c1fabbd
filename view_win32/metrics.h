#pragma once

#include <windows.h>

#include "view_support/design.h"

namespace view_win32 {

// The window's font for one screen resolution and the scale of the layout:
// the form's design font at that resolution, and every place and size of
// the description scaled by the ratio of that font's text height to the
// design's.
class Metrics {
public:
    Metrics(const view_support::Design& design, int dpi);
    ~Metrics();
    Metrics(const Metrics&) = delete;
    Metrics& operator=(const Metrics&) = delete;

    HFONT font() const { return font_; }
    int dpi() const { return dpi_; }
    int textHeight() const { return scale_.textHeight(); }
    const view_support::Scale& scale() const { return scale_; }
    // A place or size of the model on the screen, rounded to the nearest pixel.
    int scaled(int value) const { return scale_.scaled(value); }
    // A size in pixels on the design screen (a system metric, a margin) at this resolution.
    int forDpi(int value) const { return design_.forDpi(value, dpi_); }

    // The width of a text in the window's font.
    int textWidth(const wchar_t* text, int length) const;

private:
    view_support::Design design_;
    int dpi_;
    HFONT font_ = nullptr;
    HDC measure_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
    view_support::Scale scale_;
};

}  // namespace view_win32
