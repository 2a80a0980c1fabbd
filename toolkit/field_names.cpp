/*
 * Builds the names and descriptions that assistive tools read, from captions and the control tree.
 * Captions pass through nameFromCaption, which drops mnemonic marks, outer spaces and one closing
 * colon. fieldName then joins the group's caption with the control's own caption or that of its
 * label, while rowName reads a grid's fixed cells. Nothing is cached, so a later change of a
 * caption shows in the next call.
 */
#include "toolkit/field_names.h"

#include "toolkit/buttons.h"
#include "toolkit/form.h"
#include "toolkit/string_grid.h"

namespace toolkit {

namespace {

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// A caption as a name: without a closing colon.
std::string nameFromCaption(std::string_view caption) {
    // Trimming first lets the colon be found before trailing spaces, and trimming again removes a
    // space before it: "&Width : " becomes "Width :", then "Width ", then "Width".
    std::string name = trimmed(plainCaption(caption));
    if (!name.empty() && name.back() == ':') name.pop_back();
    return trimmed(name);
}

void append(std::string& text, const std::string& part) {
    // Skipping an empty part keeps stray spaces out when a group or label has no caption.
    if (part.empty()) return;
    if (!text.empty()) text += ' ';
    text += part;
}

}  // namespace

std::string plainCaption(std::string_view caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // The pair is consumed together, so "&Modes 1 && 3" gives "Modes 1 & 3"; a single mark
            // at the very end just disappears.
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
    switch (field.kind()) {
        case ControlKind::Edit:
        case ControlKind::ComboBox:
        case ControlKind::StringGrid:
        case ControlKind::CheckBox:
            break;
        case ControlKind::PageControl:
            result.name =
                field.Caption.empty() ? std::string("Pages") : nameFromCaption(field.Caption);
            return result;
        case ControlKind::RadioButton:
        case ControlKind::Label:
        case ControlKind::GroupBox:
        case ControlKind::TabSheet:
        case ControlKind::Form:
            result.name = nameFromCaption(field.Caption);
            return result;
    }
    // Only the nearest group box counts, even when it stands outside a tab sheet that holds the
    // field.
    for (const TControl* c = field.Parent(); c != nullptr; c = c->Parent()) {
        if (c->kind() == ControlKind::GroupBox) {
            result.name = nameFromCaption(c->Caption);
            break;
        }
    }
    if (field.kind() == ControlKind::CheckBox) {
        append(result.name, nameFromCaption(field.Caption));
        return result;
    }
    // The list is in creation order, so the label created first gives the name. In group "Mode 0",
    // labels "&Deviation:" and then "mm" give the name "Mode 0 Deviation" and the description
    // "mm".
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

std::string rowName(const TStringGrid& grid, int row) {
    // With one fixed row, row 1 gives 1 - 1 + 1, so "1".
    if (grid.FixedCols == 0) return std::to_string(row - grid.FixedRows + 1);
    std::string name;
    // The second bound keeps the loop inside the grid when FixedCols exceeds ColCount.
    for (int col = 0; col < grid.FixedCols && col < grid.ColCount; ++col)
        append(name, trimmed(grid.Cells(col, row)));
    return name;
}

}  // namespace toolkit
