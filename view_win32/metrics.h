#pragma once

#include <windows.h>

namespace view_win32 {

// The window's font for one screen resolution and the scale of the layout.
// Places and sizes of the model hold for a text height of 13 pixels at 96
// dpi; with any other text height every place and size is scaled by the
// ratio of the two.
class Metrics {
public:
    static constexpr int designTextHeight = 13;
    static constexpr int designDpi = 96;

    explicit Metrics(int dpi);
    ~Metrics();
    Metrics(const Metrics&) = delete;
    Metrics& operator=(const Metrics&) = delete;

    HFONT font() const { return font_; }
    int dpi() const { return dpi_; }
    int textHeight() const { return textHeight_; }
    // A place or size of the model on the screen, rounded to the nearest pixel.
    int scaled(int value) const;
    // A size in pixels at 96 dpi (a system metric, a margin) at this resolution.
    int forDpi(int value) const { return MulDiv(value, dpi_, designDpi); }

    // The width of a text in the window's font.
    int textWidth(const wchar_t* text, int length) const;

private:
    int dpi_;
    HFONT font_ = nullptr;
    HDC measure_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
    int textHeight_ = designTextHeight;
};

}  // namespace view_win32
