#include "toolkit/field_names.h"

#include "toolkit/buttons.h"
#include "toolkit/form.h"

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

// A caption as a name: without a closing colon.
std::string nameFromCaption(std::string_view caption) {
    std::string name = trimmed(plainCaption(caption));
    if (!name.empty() && name.back() == ':') name.pop_back();
    return trimmed(name);
}

void append(std::string& text, const std::string& part) {
    if (part.empty()) return;
    if (!text.empty()) text += ' ';
    text += part;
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
    if (!isField(field.kind())) return result;
    for (const TControl* c = field.Parent(); c != nullptr; c = c->Parent()) {
        if (c->kind() == ControlKind::GroupBox) {
            result.name = nameFromCaption(c->Caption);
            break;
        }
    }
    for (const TControl* control : field.form().controls()) {
        if (control->kind() != ControlKind::Label ||
            static_cast<const TLabel*>(control)->FocusControl != &field)
            continue;
        if (result.label == nullptr) {
            result.label = control;
            append(result.name, nameFromCaption(control->Caption));
        } else {
            append(result.description, nameFromCaption(control->Caption));
        }
    }
    return result;
}

}  // namespace toolkit
