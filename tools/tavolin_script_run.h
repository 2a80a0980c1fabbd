#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/tavolin_script_command.h"

namespace script {

class Session;

// Exit status of a script run.
inline constexpr int scriptOk = 0;
inline constexpr int scriptError = 2;

// A command of a script with the number of its line.
struct ScriptLine {
    int number;
    Command command;
};

// Reads and checks every line of a script, so that a malformed one stops the
// run before the program starts. Problems go to err as "SOURCE:LINE: message";
// nothing is returned when there was one.
std::optional<std::vector<ScriptLine>> parseScript(std::istream& in, std::ostream& err,
                                                   std::string_view source);

// Runs the lines in order, each state or focused line printing one line of
// JSON to out.
// afterAction, when given, runs after every action that was done. The first
// line that cannot be done ends the run, reported to err as above.
int runLines(Session& session, const std::vector<ScriptLine>& lines, std::ostream& out,
             std::ostream& err, std::string_view source,
             const std::function<void()>& afterAction = {});

// A whole script: parseScript, then the program starts and runLines.
int runScript(std::istream& in, std::ostream& out, std::ostream& err, std::string_view source);

}  // namespace script
