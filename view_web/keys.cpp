#include "view_web/keys.h"

namespace view_web {

using toolkit::FormKey;
using toolkit::GridKey;

std::optional<FormKey> formKey(const KeyPress& press) {
    const auto& [key, shift, ctrl, alt] = press;
    if (key == "Tab" && !alt) {
        if (ctrl) return shift ? FormKey::CtrlShiftTab : FormKey::CtrlTab;
        return shift ? FormKey::ShiftTab : FormKey::Tab;
    }
    if (alt && !ctrl && key == "PageDown") return FormKey::CtrlTab;
    if (alt && !ctrl && key == "PageUp") return FormKey::CtrlShiftTab;
    if (ctrl || alt) return std::nullopt;
    if (key == "ArrowLeft") return FormKey::Left;
    if (key == "ArrowRight") return FormKey::Right;
    if (key == "ArrowUp") return FormKey::Up;
    if (key == "ArrowDown") return FormKey::Down;
    return std::nullopt;
}

std::optional<GridKey> gridKey(const KeyPress& press) {
    const std::string& key = press.key;
    if (key == "ArrowUp") return GridKey::Up;
    if (key == "ArrowDown") return GridKey::Down;
    if (key == "ArrowLeft") return GridKey::Left;
    if (key == "ArrowRight") return GridKey::Right;
    if (key == "PageUp") return GridKey::PageUp;
    if (key == "PageDown") return GridKey::PageDown;
    if (key == "Home") return press.ctrl ? GridKey::CtrlHome : GridKey::Home;
    if (key == "End") return press.ctrl ? GridKey::CtrlEnd : GridKey::End;
    return std::nullopt;
}

}  // namespace view_web
