#include "view_win32/metrics.h"

namespace view_win32 {

// The design face first; where a system lacks it (wine without the
// platform's fonts), a narrow face that keeps the captions inside the widths
// the layout gives them.
constexpr const wchar_t* faces[] = {L"MS Sans Serif", L"Microsoft Sans Serif",
                                    L"DejaVu Sans Condensed"};

Metrics::Metrics(const view_support::Design& design, int dpi)
    : design_(design),
      dpi_(dpi > 0 ? dpi : design.pixelsPerInch()),
      scale_(design, design.textHeight()) {
    LOGFONTW face{};
    face.lfHeight = -design_.fontPixels(dpi_);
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
        const bool found = lstrcmpiW(chosen, name) == 0;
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
