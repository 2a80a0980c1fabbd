#include "tools/tavolin_script_state.h"

#include "toolkit/toolkit.h"

namespace script {

namespace {

// The outer array holds rows, although Cells takes the column first: 2 columns and 3 rows give
// three arrays of two texts. No rows give an empty array.
nlohmann::ordered_json gridCells(const toolkit::TStringGrid& grid) {
    auto rows = nlohmann::ordered_json::array();
    for (int row = 0; row < grid.RowCount(); ++row) {
        auto cells = nlohmann::ordered_json::array();
        for (int col = 0; col < grid.ColCount; ++col)
            cells.push_back(grid.Cells(col, row));
        rows.push_back(std::move(cells));
    }
    return rows;
}

nlohmann::ordered_json controlJson(const toolkit::TControl& control) {
    using toolkit::ControlKind;
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    switch (control.kind()) {
        case ControlKind::Edit:
        case ControlKind::ComboBox:
            entry["text"] = toolkit::controlCast<toolkit::TTextControl>(control).Text();
            break;
        case ControlKind::CheckBox:
            entry["checked"] = toolkit::controlCast<toolkit::TCheckBox>(control).Checked();
            break;
        case ControlKind::RadioButton:
            entry["checked"] = toolkit::controlCast<toolkit::TRadioButton>(control).Checked();
            break;
        case ControlKind::PageControl: {
            const auto* page = toolkit::controlCast<toolkit::TPageControl>(control).ActivePage();
            entry["activePage"] = page != nullptr ? nlohmann::ordered_json(page->Name())
                                                  : nlohmann::ordered_json(nullptr);
            break;
        }
        case ControlKind::StringGrid: {
            const auto& grid = toolkit::controlCast<toolkit::TStringGrid>(control);
            entry["rowCount"] = grid.RowCount();
            entry["col"] = grid.Col();
            entry["row"] = grid.Row();
            entry["cells"] = gridCells(grid);
            break;
        }
        case ControlKind::Form:
        case ControlKind::Label:
        case ControlKind::GroupBox:
        case ControlKind::TabSheet:
            break;
    }
    entry["enabled"] = control.Enabled();
    return entry;
}

}  // namespace

nlohmann::ordered_json stateJson(const toolkit::TForm& form, const std::vector<std::string>& faults,
                                 const std::vector<form::Recalculation>& calls) {
    nlohmann::ordered_json state;
    auto& controls = state["controls"] = nlohmann::ordered_json::object();
    for (const toolkit::TControl* control : form.controls())
        controls[control->Name()] = controlJson(*control);
    state["faults"] = faults;
    auto& names = state["calls"] = nlohmann::ordered_json::array();
    for (const form::Recalculation call : calls)
        names.push_back(recalculationName(call));
    return state;
}

nlohmann::ordered_json focusJson(const toolkit::TForm& form) {
    nlohmann::ordered_json focus;
    const toolkit::TControl* active = form.ActiveControl();
    focus["focused"] = active != nullptr ? nlohmann::ordered_json(active->Name())
                                         : nlohmann::ordered_json(nullptr);
    return focus;
}

std::string stateLine(const nlohmann::ordered_json& state) {
    // Indent -1 puts the object on one line, and line breaks inside texts come out escaped. The
    // false keeps non-ASCII characters as UTF-8; the default error handler would throw on
    // malformed bytes.
    return state.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace script
