#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "view_win32/subclass.h"

namespace view_win32 {

// The edit window of a text field while it does not have the focus: it shows
// its text from the first character, wherever the caret left it, and gives
// the caret and selection back when the focus returns; a text
// longer than the window is marked with an ellipsis where it is cut, the
// whole text in a tooltip. The window's text stays the model's: the mark is
// only drawn over it.
class ClippedText : public Subclass {
public:
    ClippedText() = default;
    ~ClippedText();

    // Takes over the painting and the focus of the edit window `edit`.
    // `fromStart`: the field shows its text from the start once it loses the
    // focus (toolkit::showsTextFromStartWithoutFocus).
    void attach(HWND edit, bool fromStart);

    // True when the text is wider than the room the window gives it.
    bool isCut() const;
    // True when the window marked its text as cut, at its end, when it last
    // painted.
    bool markedCut() const { return marked_; }

private:
    // Where the user left the selection: from the anchor to the caret.
    struct Kept {
        int anchor = 0;
        int caret = 0;
    };

    HWND edit() const { return hooked(); }
    Kept selectionNow() const;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void windowGone() override;
    void makeTip();
    void showFromStart();
    void measureIn(HFONT font) const;
    void markCut();
    // The characters at the start that fit before an ellipsis in `room` pixels.
    int fittingStart(HDC dc, const std::wstring& text, int room) const;
    // How many characters stay before the mark, which starts at `markLeft`
    // in the window's client area: a character only part of which would
    // show goes.
    int keptBeforeMark(HDC dc, const std::wstring& text, int markLeft) const;

    // Made at the first mouse message, and gone with the window.
    HWND tip_ = nullptr;
    // Measures the text without a device context of the window, which is a
    // round trip to the window system under wine.
    // It keeps the window's font selected until the window takes another.
    HDC measuring_ = nullptr;
    mutable HFONT measuredFont_ = nullptr;
    bool fromStart_ = false;
    bool focused_ = false;
    bool marked_ = false;
    // The selection to give back when the focus returns, while showing the
    // text from its start has moved it.
    std::optional<Kept> kept_;
    // The text the tooltip shows, kept while it shows it.
    std::wstring tipText_;
};

}  // namespace view_win32
