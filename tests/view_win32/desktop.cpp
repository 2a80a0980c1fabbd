/*
 * Synthesises keyboard and mouse input and runs the calling thread's message loop so that the
 * window reacts to it. Input goes out through one helper that returns before any message is
 * dispatched, so a test must pump after it to see the effect. Both pumping functions share one
 * dispatch step and differ only in when they stop.
 */
#include "tests/view_win32/desktop.h"

#include <thread>
#include <vector>

#include "view_win32/text.h"

namespace desktop {

std::wstring text(HWND hwnd) {
    const auto length = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
    // WM_GETTEXTLENGTH leaves out the terminating null but WM_GETTEXT counts it in the buffer
    // size, hence the extra element. The reported length may exceed the real one, so the result is
    // cut to what was copied.
    std::wstring result(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(result.size()),
                                     reinterpret_cast<LPARAM>(result.data()));
    result.resize(static_cast<std::size_t>(copied));
    return result;
}

std::string utf8(const std::wstring& text) {
    return view_win32::narrow(text);
}

std::wstring wide(std::string_view utf8) {
    return view_win32::widen(utf8);
}

namespace {

void dispatchWaiting(const Translate& translate) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A quit message is dropped, so closing the window does not end the test's loop.
        if (message.message == WM_QUIT) continue;
        if (translate && translate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void send(std::vector<INPUT> inputs) {
    // One call inserts the whole batch in order, with no other input in between.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // The input reaches the queues asynchronously.
    std::this_thread::sleep_for(5ms);
}

INPUT keyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

INPUT mouseInput(POINT screen, DWORD flags, DWORD data = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // Absolute coordinates run from 0 to 65535 across the primary screen: at a width of 1024, x =
    // 1023 gives 65535 and x = 512 gives 32800.
    input.mi.dx = MulDiv(screen.x, 65535, width - 1);
    input.mi.dy = MulDiv(screen.y, 65535, height - 1);
    input.mi.mouseData = data;
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    return input;
}

}  // namespace

void pump(const Translate& translate, std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    do {
        dispatchWaiting(translate);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (std::chrono::steady_clock::now() < end);
    // Takes what arrived during the last wait.
    dispatchWaiting(translate);
}

bool pumpUntil(const Translate& translate, const std::function<bool()>& done,
               std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // Tested before the deadline, so a condition met in the last round still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        dispatchWaiting(translate);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

void press(WORD key, std::initializer_list<WORD> modifiers) {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers)
        inputs.push_back(keyInput(modifier, false));
    inputs.push_back(keyInput(key, false));
    inputs.push_back(keyInput(key, true));
    // Modifiers come up in reverse: Ctrl, Shift, Tab go down, then Tab, Shift, Ctrl come up.
    for (auto it = modifiers.end(); it != modifiers.begin();)
        inputs.push_back(keyInput(*--it, true));
    send(std::move(inputs));
}

void type(const std::wstring& characters) {
    for (wchar_t c : characters) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        // With KEYEVENTF_UNICODE the scan code carries a UTF-16 unit and the virtual key stays
        // zero, so the keyboard layout plays no part.
        down.ki.wScan = c;
        down.ki.dwFlags = KEYEVENTF_UNICODE;
        INPUT up = down;
        up.ki.dwFlags |= KEYEVENTF_KEYUP;
        send({down, up});
    }
}

void moveTo(POINT screen) {
    send({mouseInput(screen, 0)});
}

void click(POINT screen) {
    send({mouseInput(screen, 0), mouseInput(screen, MOUSEEVENTF_LEFTDOWN),
          mouseInput(screen, MOUSEEVENTF_LEFTUP)});
}

void wheel(POINT screen, int delta) {
    // The cast keeps the bits of a negative delta, which rolls the wheel towards the user.
    send({mouseInput(screen, MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta))});
}

POINT centre(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace desktop
