/*
 * Runs a script in two phases: the whole input is parsed first, then its commands are carried out
 * in order on one Session. A malformed line anywhere therefore stops the script before any action.
 * Results go to out and messages to err, each message with the source name and line number.
 */
#include "tools/tavolin_script_run.h"

#include <istream>
#include <ostream>
#include <string>

#include "tools/tavolin_script_session.h"
#include "tools/tavolin_script_state.h"

namespace script {

std::optional<std::vector<ScriptLine>> parseScript(std::istream& in, std::ostream& err,
                                                   std::string_view source) {
    std::vector<ScriptLine> lines;
    bool malformed = false;
    std::string text;
    // The count includes blank and comment lines, so messages give the line's place in the source.
    for (int number = 1; std::getline(in, text); ++number) {
        ParsedLine parsed = parseLine(text);
        if (!parsed.error.empty()) {
            err << source << ':' << number << ": " << parsed.error << '\n';
            // Reading goes on after a bad line so that one run reports them all.
            malformed = true;
        } else if (parsed.command) {
            lines.push_back({number, std::move(*parsed.command)});
        }
    }
    if (malformed) return std::nullopt;
    return lines;
}

int runLines(Session& session, const std::vector<ScriptLine>& lines, std::ostream& out,
             std::ostream& err, std::string_view source, const std::function<void()>& afterAction) {
    for (const ScriptLine& line : lines) {
        // The two output verbs bypass perform and afterAction.
        if (line.command.verb == Verb::State) {
            out << stateLine(session.takeState()) << '\n';
            continue;
        }
        if (line.command.verb == Verb::Focused) {
            out << stateLine(session.focusState()) << '\n';
            continue;
        }
        if (auto problem = session.perform(line.command)) {
            // Flushed before the message is written, so the output of earlier lines is not held
            // back behind it. The remaining lines are not run.
            out.flush();
            err << source << ':' << line.number << ": " << *problem << '\n';
            return scriptError;
        }
        if (afterAction) afterAction();
    }
    out.flush();
    return scriptOk;
}

int runScript(std::istream& in, std::ostream& out, std::ostream& err, std::string_view source) {
    const auto lines = parseScript(in, err, source);
    if (!lines) return scriptError;
    Session session;
    return runLines(session, *lines, out, err, source);
}

}  // namespace script
