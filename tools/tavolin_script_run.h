#pragma once

#include <iosfwd>
#include <string_view>

namespace script {

// Exit status of a script run.
inline constexpr int scriptOk = 0;
inline constexpr int scriptError = 2;

// Runs a whole script: every line is checked first, and a malformed one stops
// the run before the program starts; then the program starts and the lines
// run in order, each state line printing one line of JSON to out. The first
// line that cannot be done ends the run. Problems go to err as
// "SOURCE:LINE: message".
int runScript(std::istream& in, std::ostream& out, std::ostream& err, std::string_view source);

}  // namespace script
