/*
 * Translates virtual key codes into the model's form and grid keys. Both translations try the
 * shared arrow table first, then their own keys with the modifiers read from the keyboard state.
 */
#include "view_win32/keys.h"

namespace view_win32 {

namespace {

bool held(int key) {
    // GetKeyState sets the top bit of its signed 16-bit result while the key is down, which makes
    // the value negative. The low bit is only the toggle state, so a test for non-zero would be
    // wrong.
    return GetKeyState(key) < 0;
}

// The arrows move along the tab row and a radio group in the form, and the
// current cell in the grid.
struct Arrow {
    WPARAM key;
    toolkit::FormKey form;
    toolkit::GridKey grid;
};

constexpr Arrow arrows[] = {{VK_LEFT, toolkit::FormKey::Left, toolkit::GridKey::Left},
                            {VK_RIGHT, toolkit::FormKey::Right, toolkit::GridKey::Right},
                            {VK_UP, toolkit::FormKey::Up, toolkit::GridKey::Up},
                            {VK_DOWN, toolkit::FormKey::Down, toolkit::GridKey::Down}};

const Arrow* arrow(WPARAM key) {
    for (const Arrow& each : arrows)
        if (each.key == key) return &each;
    return nullptr;
}

}  // namespace

std::optional<toolkit::FormKey> formKey(WPARAM key) {
    // Arrows are matched before any modifier is read, so Shift or Ctrl with an arrow gives the
    // same key as the arrow alone.
    if (const Arrow* pressed = arrow(key)) return pressed->form;
    if (key != VK_TAB) return std::nullopt;
    const bool shift = held(VK_SHIFT);
    if (held(VK_CONTROL)) return shift ? toolkit::FormKey::CtrlShiftTab : toolkit::FormKey::CtrlTab;
    return shift ? toolkit::FormKey::ShiftTab : toolkit::FormKey::Tab;
}

std::optional<toolkit::GridKey> gridKey(WPARAM key) {
    if (const Arrow* pressed = arrow(key)) return pressed->grid;
    const bool control = held(VK_CONTROL);
    switch (key) {
        case VK_PRIOR:
            return toolkit::GridKey::PageUp;
        case VK_NEXT:
            return toolkit::GridKey::PageDown;
        case VK_HOME:
            return control ? toolkit::GridKey::CtrlHome : toolkit::GridKey::Home;
        case VK_END:
            return control ? toolkit::GridKey::CtrlEnd : toolkit::GridKey::End;
        default:
            return std::nullopt;
    }
}

}  // namespace view_win32
