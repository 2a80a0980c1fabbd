#pragma once

#include <windows.h>

#include <string>

namespace view_win32 {

// The edit window of a text field while it does not have the focus: it shows
// its text from the first character, wherever the caret left it, and a text
// longer than the window is marked with an ellipsis where it is cut, the
// whole text in a tooltip. The window's text stays the model's: the mark is
// only drawn over it.
class ClippedText {
public:
    ClippedText() = default;
    ~ClippedText();
    ClippedText(const ClippedText&) = delete;
    ClippedText& operator=(const ClippedText&) = delete;

    // Takes over the painting and the focus of the edit window `edit`.
    // `fromStart`: the field shows its text from the start once it loses the
    // focus (toolkit::showsTextFromStartWithoutFocus).
    void attach(HWND edit, bool fromStart);

    // True when the text is wider than the room the window gives it.
    bool isCut() const;

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void showFromStart();
    void markCut();
    // The characters at the start that fit before an ellipsis in `room` pixels.
    int fittingStart(HDC dc, const std::wstring& text, int room) const;

    HWND edit_ = nullptr;
    HWND tip_ = nullptr;
    bool fromStart_ = false;
    // The text the tooltip shows, kept while it shows it.
    std::wstring tipText_;
};

}  // namespace view_win32
