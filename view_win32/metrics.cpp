#include "view_win32/metrics.h"

namespace view_win32 {

namespace {
// The design font: 11 pixels high at 96 dpi.
constexpr int designFontHeight = 11;
}  // namespace

// The design face first; where a system lacks it (wine without the
// platform's fonts), a narrow face that keeps the captions inside the widths
// the layout gives them.
constexpr const wchar_t* faces[] = {L"MS Sans Serif", L"Microsoft Sans Serif",
                                    L"DejaVu Sans Condensed"};

Metrics::Metrics(int dpi) : dpi_(dpi > 0 ? dpi : designDpi) {
    LOGFONTW face{};
    face.lfHeight = -MulDiv(designFontHeight, dpi_, designDpi);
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
            if (measured) textHeight_ = measures.tmHeight;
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

int Metrics::scaled(int value) const {
    if (textHeight_ == designTextHeight) return value;
    return MulDiv(value, textHeight_, designTextHeight);
}

int Metrics::textWidth(const wchar_t* text, int length) const {
    SIZE size{};
    GetTextExtentPoint32W(measure_, text, length, &size);
    return size.cx;
}

}  // namespace view_win32
