#pragma once

#include "toolkit/form.h"

namespace view_support {

// value * numerator / denominator, rounded to the nearest whole number and
// halves away from zero, as the platforms' MulDiv rounds; a denominator of 0
// leaves the value as it is.
int mulDiv(int value, int numerator, int denominator);

// The screen and font the form's places and sizes were laid out for, as its
// description gives them (TForm::PixelsPerInch, Font, TextHeight).
class Design {
public:
    explicit Design(const toolkit::TForm& form)
        : pixelsPerInch_(form.PixelsPerInch),
          fontHeight_(form.Font.Height < 0 ? -form.Font.Height : form.Font.Height),
          textHeight_(form.TextHeight) {}

    int pixelsPerInch() const { return pixelsPerInch_; }
    int textHeight() const { return textHeight_; }
    // The height of the form font's characters in pixels on a screen of `dpi`.
    int fontPixels(int dpi) const { return forDpi(fontHeight_, dpi); }
    // A size in pixels on the design screen (a margin, a padding) at `dpi`.
    int forDpi(int value, int dpi) const { return mulDiv(value, dpi, pixelsPerInch_); }

private:
    int pixelsPerInch_;
    int fontHeight_;
    int textHeight_;
};

// From the design to one screen: every place and size grows by the ratio of
// the text height of the screen's font to the design's.
class Scale {
public:
    Scale(const Design& design, int textHeight)
        : designTextHeight_(design.textHeight()), textHeight_(textHeight) {}

    int textHeight() const { return textHeight_; }
    int designTextHeight() const { return designTextHeight_; }
    // A place or size of the description on the screen, to the nearest pixel.
    int scaled(int value) const {
        return textHeight_ == designTextHeight_ ? value
                                                : mulDiv(value, textHeight_, designTextHeight_);
    }

private:
    int designTextHeight_;
    int textHeight_;
};

}  // namespace view_support
