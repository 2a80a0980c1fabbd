/*
 * Converts text between the model's UTF-8 and the windows' UTF-16, first asking the system for the
 * length and then filling a string of that size. It also reads a window's text and spots a
 * surrogate pair that is still missing its second half.
 */
#include "view_win32/text.h"

#include <algorithm>

namespace view_win32 {

std::wstring widen(std::string_view text) {
    // MultiByteToWideChar treats a length of 0 as an error, so an empty text never gets there.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string narrow(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring windowText(HWND hwnd) {
    // One extra place, as the limit GetWindowTextW takes counts the closing null; the resize drops
    // it.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    const int length = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(0, length)));
    return text;
}

bool holdsHalfACharacter(std::wstring_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IS_HIGH_SURROGATE(text[i]) && (i + 1 == text.size() || !IS_LOW_SURROGATE(text[i + 1])))
            return true;
    }
    return false;
}

}  // namespace view_win32
