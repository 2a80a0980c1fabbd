#include "view_win32/text_field.h"

#include <algorithm>
#include <string>

#include "toolkit/keyboard.h"
#include "view_win32/text.h"

namespace view_win32 {

void TextField::sync(toolkit::Change change) {
    if (change == toolkit::Change::Text) showModelText();
}

void TextField::clipText(HWND edit) {
    clipped_.attach(edit, toolkit::showsTextFromStartWithoutFocus(field_.kind()));
}

void TextField::takeUserText() {
    const std::wstring shown = windowText(hwnd_);
    // The keyboard sends a character beyond 16 bits as two halves, one change
    // each; the change that brings the second half carries the character.
    if (holdsHalfACharacter(shown)) return;
    const std::string text = narrow(shown);
    act(settler_, [&] {
        const bool done = field_.userReplace(text);
        // The model may keep another text than the one typed, or refuse it.
        showModelText();
        return done;
    });
}

void TextField::showModelText() {
    const std::wstring text = widen(field_.Text());
    if (windowText(hwnd_) == text) return;
    // The caret matters only where the user types; elsewhere the text is set.
    HWND focus = action_.focus();
    const bool typing = focus != nullptr && holds(focus);
    DWORD start = 0;
    DWORD end = 0;
    DWORD oldLength = 0;
    if (typing) {
        selection(start, end);
        oldLength = static_cast<DWORD>(GetWindowTextLengthW(hwnd_));
    }
    {
        const Writing::Scope writing(writing_);
        SetWindowTextW(hwnd_, text.c_str());
    }
    if (!typing) return;
    const auto length = static_cast<DWORD>(text.size());
    const DWORD caret = end >= oldLength ? length : std::min(end, length);
    select(static_cast<int>(caret), static_cast<int>(caret));
}

}  // namespace view_win32
