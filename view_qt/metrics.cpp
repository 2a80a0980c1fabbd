#include "view_qt/metrics.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace view_qt {

namespace {
constexpr double letterSpacing = 95.0;
}  // namespace

// A narrow sans face keeps the captions inside the widths the layout gives them.
Metrics::Metrics(const view_support::Design& design, double logicalDpi)
    : scale_(measure(
          design, font_,
          logicalDpi > 0 ? static_cast<int>(std::lround(logicalDpi)) : design.pixelsPerInch())) {}

view_support::Scale Metrics::measure(const view_support::Design& design, QFont& font, int dpi) {
    font.setStyleHint(QFont::SansSerif);
    const int pixelSize = design.fontPixels(dpi);
    font.setPixelSize(pixelSize);
    // The condensed face, else the regular one. One family at a time: given
    // a list, Qt asks fontconfig at once for the fallbacks of its other
    // families, a search through every face installed.
    const QString condensed = QStringLiteral("DejaVu Sans Condensed");
    font.setFamily(condensed);
    if (QFontInfo(font).family() != condensed) font.setFamily(QStringLiteral("DejaVu Sans"));
    const view_support::Scale scale(design, QFontMetrics(font).height());
    // A little tighter than the face's own spacing, so that the captions keep
    // off the boxes beside them; tighter still where the text height, by which
    // the places scale, grows less than the font.
    const double layoutScale = static_cast<double>(scale.textHeight()) / design.textHeight();
    const double fontScale =
        static_cast<double>(pixelSize) / design.fontPixels(design.pixelsPerInch());
    font.setLetterSpacing(QFont::PercentageSpacing,
                          letterSpacing * std::min(1.0, layoutScale / fontScale));
    return scale;
}

}  // namespace view_qt
