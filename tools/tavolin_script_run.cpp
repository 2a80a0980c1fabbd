#include "tools/tavolin_script_run.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "tools/tavolin_script_command.h"
#include "tools/tavolin_script_session.h"
#include "tools/tavolin_script_state.h"

namespace script {

namespace {

struct ScriptLine {
    int number;
    Command command;
};

}  // namespace

int runScript(std::istream& in, std::ostream& out, std::ostream& err, std::string_view source) {
    std::vector<ScriptLine> lines;
    bool malformed = false;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        ParsedLine parsed = parseLine(text);
        if (!parsed.error.empty()) {
            err << source << ':' << number << ": " << parsed.error << '\n';
            malformed = true;
        } else if (parsed.command) {
            lines.push_back({number, std::move(*parsed.command)});
        }
    }
    if (malformed) return scriptError;

    Session session;
    for (const ScriptLine& line : lines) {
        if (line.command.verb == Verb::State) {
            out << stateLine(session.takeState()) << '\n';
            continue;
        }
        if (auto problem = session.perform(line.command)) {
            out.flush();
            err << source << ':' << line.number << ": " << *problem << '\n';
            return scriptError;
        }
    }
    out.flush();
    return scriptOk;
}

}  // namespace script
