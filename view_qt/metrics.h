#pragma once

#include <QFont>

#include "view_support/design.h"

namespace view_qt {

// The window's font and the scale of its layout: the form's design font at
// the screen's resolution, and every place and size of the description
// scaled by the ratio of that font's text height to the design's.
class Metrics {
public:
    // The window's font for a screen of `logicalDpi`, with the text height it gives.
    Metrics(const view_support::Design& design, double logicalDpi);

    const QFont& font() const { return font_; }
    int textHeight() const { return scale_.textHeight(); }
    const view_support::Scale& scale() const { return scale_; }
    // A place or size of the model on the screen, rounded to the nearest pixel.
    int scaled(int value) const { return scale_.scaled(value); }

private:
    static view_support::Scale measure(const view_support::Design& design, QFont& font, int dpi);

    QFont font_;
    view_support::Scale scale_;
};

}  // namespace view_qt
