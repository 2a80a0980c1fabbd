#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "form/program.h"
#include "tools/tavolin_script_command.h"

namespace script {

// The program as a user meets it: started and its window shown, with every
// fault report and every recalculation recorded for the next state line.
class Session {
public:
    Session();

    form::TForm1& form() { return program_.form(); }

    // Does a user action. Gives the reason when it cannot be done: an unknown
    // name, a control of the wrong kind, or an action the user could not do
    // now. A state or focused command does nothing here; see takeState and
    // focusState.
    std::optional<std::string> perform(const Command& command);

    // The state line's object; faults and calls are collected afresh after it.
    nlohmann::ordered_json takeState();
    // The focused line's object.
    nlohmann::ordered_json focusState();

private:
    // Declared before program_: start-up already reports into them.
    std::vector<std::string> faults_;
    std::vector<form::Recalculation> calls_;
    form::Program program_;
};

}  // namespace script
