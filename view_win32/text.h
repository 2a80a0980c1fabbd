#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace view_win32 {

// The model's texts are UTF-8; the window's are UTF-16.
std::wstring widen(std::string_view text);
std::string narrow(std::wstring_view text);

// The text a native window shows.
std::wstring windowText(HWND hwnd);

// True when the text holds the first half of a character beyond 16 bits
// without its second: the keyboard sends the two halves one at a time, and
// the text is whole only once the second has come.
bool holdsHalfACharacter(std::wstring_view text);

}  // namespace view_win32
