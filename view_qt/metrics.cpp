#include "view_qt/metrics.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace view {

namespace {
// The design font is 11 pixels high at 96 dpi; a narrow sans face keeps the
// captions inside the widths the layout gives them.
constexpr double designPixelSize = 11.0;
constexpr double designDpi = 96.0;
constexpr double letterSpacing = 95.0;
}  // namespace

Metrics::Metrics(double logicalDpi) {
    font_.setFamilies(QStringList{"DejaVu Sans Condensed", "DejaVu Sans"});
    font_.setStyleHint(QFont::SansSerif);
    const double dpi = logicalDpi > 0 ? logicalDpi : designDpi;
    const int pixelSize = static_cast<int>(std::lround(designPixelSize * dpi / designDpi));
    font_.setPixelSize(pixelSize);
    textHeight_ = QFontMetrics(font_).height();
    // A little tighter than the face's own spacing, so that the captions keep
    // off the boxes beside them; tighter still where the text height, by which
    // the places scale, grows less than the font.
    const double layoutScale = static_cast<double>(textHeight_) / designTextHeight;
    const double fontScale = pixelSize / designPixelSize;
    font_.setLetterSpacing(QFont::PercentageSpacing,
                           letterSpacing * std::min(1.0, layoutScale / fontScale));
}

int Metrics::scaled(int value) const {
    if (textHeight_ == designTextHeight) return value;
    // Rounds half away from zero, like a MulDiv of the value by the two heights.
    const long long product = static_cast<long long>(value) * textHeight_;
    const long long half = designTextHeight / 2;
    return static_cast<int>(product >= 0 ? (product + half) / designTextHeight
                                         : -((-product + half) / designTextHeight));
}

}  // namespace view
