#pragma once

// Drives the real window as a user would: keys and clicks through SendInput,
// texts read back with WM_GETTEXT, and the message loop run meanwhile. Every
// wait has a deadline, so that nothing can hang a test.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace desktop {

using namespace std::chrono_literals;

// The text of a window, as WM_GETTEXT gives it (also across processes).
std::wstring text(HWND hwnd);
std::string utf8(const std::wstring& text);
std::wstring wide(std::string_view utf8);

// Runs the message loop for `time`, each message first offered to `translate`
// (the window's keyboard handling), as the program's loop does.
using Translate = std::function<bool(MSG&)>;
void pump(const Translate& translate, std::chrono::milliseconds time = 30ms);
// Runs the loop until `done` holds; false when `timeout` passed first.
bool pumpUntil(const Translate& translate, const std::function<bool()>& done,
               std::chrono::milliseconds timeout = 5s);

// Key presses; `modifiers` are held while the key goes down and up.
void press(WORD key, std::initializer_list<WORD> modifiers = {});
// Types characters as the keyboard would send them.
void type(const std::wstring& characters);
// Moves the pointer to a point of the screen, and clicks there.
void moveTo(POINT screen);
void click(POINT screen);
void wheel(POINT screen, int delta);
// The centre of a window on the screen.
POINT centre(HWND hwnd);

}  // namespace desktop
