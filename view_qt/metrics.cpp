#include "view_qt/metrics.h"

#include <QFontMetrics>
#include <QStringList>
#include <cmath>

namespace view {

namespace {
// The design font is 11 pixels high at 96 dpi; a narrow sans face keeps the
// captions inside the widths the layout gives them.
constexpr double designPixelSize = 11.0;
constexpr double designDpi = 96.0;
}  // namespace

Metrics::Metrics(double logicalDpi) {
    font_.setFamilies(QStringList{"DejaVu Sans Condensed", "DejaVu Sans"});
    font_.setStyleHint(QFont::SansSerif);
    const double dpi = logicalDpi > 0 ? logicalDpi : designDpi;
    font_.setPixelSize(static_cast<int>(std::lround(designPixelSize * dpi / designDpi)));
    textHeight_ = QFontMetrics(font_).height();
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
