#pragma once

#include <QFont>

namespace view {

// The window's font and the scale of its layout. Places and sizes of the
// model hold for a text height of 13 pixels at 96 dpi; with any other text
// height every place and size is scaled by the ratio of the two.
class Metrics {
public:
    static constexpr int designTextHeight = 13;

    // The window's font for a screen of `logicalDpi`, with the text height it gives.
    explicit Metrics(double logicalDpi);

    const QFont& font() const { return font_; }
    int textHeight() const { return textHeight_; }
    // A place or size of the model on the screen, rounded to the nearest pixel.
    int scaled(int value) const;

private:
    QFont font_;
    int textHeight_;
};

}  // namespace view
