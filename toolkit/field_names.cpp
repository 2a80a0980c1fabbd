#include "toolkit/field_names.h"

namespace toolkit {

namespace {

bool isField(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::ComboBox ||
           kind == ControlKind::StringGrid;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// A label's text as a name: without a closing colon.
std::string nameFromCaption(std::string_view caption) {
    std::string name = trimmed(plainCaption(caption));
    if (!name.empty() && name.back() == ':') name.pop_back();
    return trimmed(name);
}

bool onSameLine(const TControl& label, const TControl& field) {
    const int middle = label.Top + label.Height / 2;
    return middle >= field.Top && middle <= field.Top + field.Height;
}

}  // namespace

std::string plainCaption(std::string_view caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                plain += '&';
                ++i;
            }
            continue;
        }
        plain += caption[i];
    }
    return plain;
}

FieldName fieldName(const TControl& field) {
    FieldName result;
    if (!isField(field.kind()) || field.Parent() == nullptr) return result;
    const TControl* unit = nullptr;
    for (const TControl* sibling : field.Parent()->children()) {
        if (sibling->kind() != ControlKind::Label || !onSameLine(*sibling, field)) continue;
        if (sibling->Left < field.Left) {
            if (result.label == nullptr || sibling->Left > result.label->Left)
                result.label = sibling;
        } else if (sibling->Left >= field.Left + field.Width / 2) {
            if (unit == nullptr || sibling->Left < unit->Left) unit = sibling;
        }
    }
    for (const TControl* c = field.Parent(); c != nullptr; c = c->Parent()) {
        if (c->kind() == ControlKind::GroupBox) {
            result.name = nameFromCaption(c->Caption);
            break;
        }
    }
    if (result.label != nullptr) {
        const std::string label = nameFromCaption(result.label->Caption);
        if (!label.empty()) result.name += result.name.empty() ? label : " " + label;
    }
    if (unit != nullptr) result.description = nameFromCaption(unit->Caption);
    return result;
}

}  // namespace toolkit
