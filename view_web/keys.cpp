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

std::optional<ListKey> listKey(const KeyPress& press) {
    const std::string& key = press.key;
    if (key == "F4" || (press.alt && (key == "ArrowDown" || key == "ArrowUp")))
        return ListKey::Toggle;
    if (key == "ArrowDown") return ListKey::Down;
    if (key == "ArrowUp") return ListKey::Up;
    if (key == "PageDown") return ListKey::PageDown;
    if (key == "PageUp") return ListKey::PageUp;
    if (key == "Enter") return ListKey::Choose;
    if (key == "Escape") return ListKey::Close;
    return std::nullopt;
}

std::optional<ReportKey> reportKey(const KeyPress& press) {
    if (press.key == "Tab") return ReportKey::Tab;
    if (press.key == "Enter" || press.key == "Escape") return ReportKey::Close;
    return std::nullopt;
}

}  // namespace view_web
