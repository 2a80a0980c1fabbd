#include "view_win32/metrics.h"

#include <algorithm>
#include <cstdlib>

namespace view_win32 {

// The design face first; where a system has it only in other sizes (a bitmap
// face, as wine's MS Sans Serif stops at 20 pixels) or lacks it, a face that
// scales, narrow enough to keep the captions inside the widths the layout
// gives them.
constexpr const wchar_t* faces[] = {L"MS Sans Serif", L"Microsoft Sans Serif", L"Tahoma",
                                    L"DejaVu Sans Condensed"};

namespace {

// The width of a scaling face's characters, in percent of its own.
constexpr LONG narrowing = 95;

// A face in a size of its own fits when its characters are within a tenth
// (a pixel at least) of the height asked for.
bool fitsSize(const TEXTMETRICW& measures, int pixels) {
    const int got = measures.tmHeight - measures.tmInternalLeading;
    return std::abs(got - pixels) <= std::max(1, pixels / 10);
}

}  // namespace

Metrics::Metrics(const view_support::Design& design, int dpi)
    : design_(design),
      dpi_(dpi > 0 ? dpi : design.pixelsPerInch()),
      scale_(design, design.textHeight()) {
    LOGFONTW face{};
    const int pixels = design_.fontPixels(dpi_);
    face.lfHeight = -pixels;
    face.lfWeight = FW_NORMAL;
    face.lfCharSet = DEFAULT_CHARSET;
    face.lfQuality = DEFAULT_QUALITY;
    HDC screen = GetDC(nullptr);
    for (const wchar_t* name : faces) {
        lstrcpynW(face.lfFaceName, name, LF_FACESIZE);
        HFONT font = CreateFontIndirectW(&face);
        HGDIOBJ old = SelectObject(screen, font);
        wchar_t chosen[LF_FACESIZE] = {};
        GetTextFaceW(screen, LF_FACESIZE, chosen);
        TEXTMETRICW measures{};
        const bool measured = GetTextMetricsW(screen, &measures) != FALSE;
        SelectObject(screen, old);
        const bool found = lstrcmpiW(chosen, name) == 0 && measured && fitsSize(measures, pixels);
        if (found && (measures.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0) {
            // A face that scales runs wider for its height than the design's
            // bitmap face, by which the places scale: drawn a little narrower,
            // the captions keep off the boxes beside them.
            DeleteObject(font);
            face.lfWidth = std::max(1L, measures.tmAveCharWidth * narrowing / 100);
            font = CreateFontIndirectW(&face);
        }
        // The design face stays where no other is found.
        if (found || name == faces[0]) {
            if (font_ != nullptr) DeleteObject(font_);
            font_ = font;
            if (measured) scale_ = view_support::Scale(design_, measures.tmHeight);
        } else {
            DeleteObject(font);
        }
        if (found) break;
    }
    ReleaseDC(nullptr, screen);
    // Measuring on a DC of its own spares a screen DC per caption.
    measure_ = CreateCompatibleDC(nullptr);
    oldFont_ = SelectObject(measure_, font_);
}

Metrics::~Metrics() {
    SelectObject(measure_, oldFont_);
    DeleteDC(measure_);
    DeleteObject(font_);
}

int Metrics::textWidth(const wchar_t* text, int length) const {
    SIZE size{};
    GetTextExtentPoint32W(measure_, text, length, &size);
    return size.cx;
}

}  // namespace view_win32
