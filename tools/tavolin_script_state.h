#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "form/form1.h"

namespace script {

// The object of a state line: every control of the form by name, the texts
// of the fault reports and the recalculations since the previous state line.
nlohmann::ordered_json stateJson(const toolkit::TForm& form, const std::vector<std::string>& faults,
                                 const std::vector<form::Recalculation>& calls);

// The object of a focused line: the name of the control with the keyboard
// focus, or null.
nlohmann::ordered_json focusJson(const toolkit::TForm& form);

// One line of JSON. Texts are bytes; a byte sequence that is not UTF-8 comes
// out as U+FFFD instead of stopping the output.
std::string stateLine(const nlohmann::ordered_json& state);

}  // namespace script
