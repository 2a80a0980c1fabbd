#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/keyboard.h"
#include "toolkit/string_grid.h"

namespace script {

enum class Verb {
    Type,       // type NAME "TEXT"
    Keys,       // keys NAME "TEXT"
    Backspace,  // backspace NAME
    Click,      // click NAME
    Pick,       // pick NAME INDEX
    Page,       // page NAME
    Cell,       // cell NAME COL ROW
    Drag,       // drag NAME COL ROW
    GridKey,    // gridkey NAME KEY
    Focus,      // focus NAME
    Key,        // key KEY
    State,      // state
    Focused,    // focused
};

// One script line: a user action on a named control or on the focused one,
// or a line of output.
struct Command {
    Verb verb = Verb::State;
    std::string name;
    std::string text;
    int index = 0;
    int col = 0;
    int row = 0;
    toolkit::GridKey key = toolkit::GridKey::Up;
    toolkit::FormKey formKey = toolkit::FormKey::Tab;

    bool operator==(const Command&) const = default;
};

// A blank or comment line has neither a command nor an error.
struct ParsedLine {
    std::optional<Command> command;
    std::string error;
};

ParsedLine parseLine(std::string_view line);

// The verb's word in a script.
std::string_view verbWord(Verb verb);

// TEXT as a script writes it: in double quotes, with \", \\ and \xHH for the
// bytes that would not survive in a line (control characters and bytes from 0x7F).
std::string quoteText(std::string_view text);

}  // namespace script
