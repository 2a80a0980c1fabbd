/*
 * Runs a driver script line by line on one session and checks the states it yields. run cuts the
 * text into lines, and Runner either performs a line's command or compares an expect line with the
 * last state captured. Each state or focused line first closes the state before it, which turns an
 * unnamed fault report into a failure, so finish has to follow the last line to close the final
 * state. Failed checks are collected and the run continues; a line that can't be parsed or
 * performed ends it.
 */
#include "tests/scenarios/scenario.h"

#include <optional>

#include "tools/tavolin_script_command.h"
#include "tools/tavolin_script_session.h"
#include "tools/tavolin_script_state.h"

namespace scenario {

namespace {

// Bytes that are not valid UTF-8 are replaced; by default dump would throw on them.
std::string dumped(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// `NAME.key[i][j]` as a JSON pointer into a state; empty when malformed.
std::optional<nlohmann::json::json_pointer> pointerFor(std::string_view selector) {
    // `StringGridQuartzMode1.cells[4][2]` becomes `/controls/StringGridQuartzMode1/cells/4/2`,
    // while `faults` becomes `/faults`.
    std::string path;
    std::size_t i = 0;
    bool first = true;
    while (i < selector.size()) {
        std::size_t end = i;
        while (end < selector.size() && selector[end] != '.' && selector[end] != '[')
            ++end;
        const std::string_view segment = selector.substr(i, end - i);
        // Catches a leading dot, a doubled dot and an index without a name before it.
        if (segment.empty()) return std::nullopt;
        if (first && segment != "faults" && segment != "calls" && segment != "focused")
            path += "/controls";
        path += '/';
        path += segment;
        first = false;
        i = end;
        while (i < selector.size() && selector[i] == '[') {
            const std::size_t close = selector.find(']', i);
            if (close == std::string_view::npos || close == i + 1) return std::nullopt;
            const std::string_view digits = selector.substr(i + 1, close - i - 1);
            if (digits.find_first_not_of("0123456789") != std::string_view::npos)
                return std::nullopt;
            path += '/';
            path += digits;
            i = close + 1;
        }
        if (i < selector.size()) {
            if (selector[i] != '.') return std::nullopt;
            ++i;
            // A trailing dot would otherwise end the loop and pass unnoticed.
            if (i == selector.size()) return std::nullopt;
        }
    }
    if (path.empty()) return std::nullopt;
    return nlohmann::json::json_pointer(path);
}

class Runner {
public:
    Outcome finish() {
        closeState();
        // Skipped after a failure, since a script that stopped early may not have reached its
        // expect lines.
        if (!failed_ && !anyExpect_) fail(0, "the scenario checks nothing: it has no expect line");
        return std::move(outcome_);
    }

    // False once the script cannot go on.
    bool line(int number, std::string_view text) {
        const std::size_t start = text.find_first_not_of(" \t");
        // The word must end there, so a longer word that merely starts with "expect" still goes to
        // the parser.
        if (start != std::string_view::npos && text.substr(start).starts_with("expect") &&
            (text.size() == start + 6 || text[start + 6] == ' ' || text[start + 6] == '\t')) {
            expect(number, text.substr(start + 6));
            return true;
        }
        script::ParsedLine parsed = script::parseLine(text);
        if (!parsed.error.empty()) return fail(number, parsed.error);
        if (!parsed.command) return true;
        if (parsed.command->verb == script::Verb::State) {
            // Must come before lastState is overwritten, because it reads the faults of the old
            // state.
            closeState();
            outcome_.lastState = nlohmann::json::parse(script::stateLine(session_.takeState()));
            stateLine_ = number;
            faultsExpected_ = false;
            return true;
        }
        // A focused line holds no faults of its own: its expect lines check the focus.
        if (parsed.command->verb == script::Verb::Focused) {
            // This also leaves faultsExpected_ true, so the focused line itself is never searched
            // for faults.
            closeState();
            outcome_.lastState = nlohmann::json::parse(script::stateLine(session_.focusState()));
            stateLine_ = number;
            return true;
        }
        if (auto problem = session_.perform(*parsed.command)) return fail(number, *problem);
        return true;
    }

private:
    void expect(int number, std::string_view rest) {
        anyExpect_ = true;
        const std::size_t start = rest.find_first_not_of(" \t");
        if (start == std::string_view::npos) {
            fail(number, "expect needs a selector and a value");
            return;
        }
        rest.remove_prefix(start);
        const std::size_t split = rest.find_first_of(" \t");
        const std::string_view selector = rest.substr(0, split);
        const std::string_view valueText =
            split == std::string_view::npos ? std::string_view{} : rest.substr(split);
        if (stateLine_ == 0) {
            fail(number, "expect before the first state line");
            return;
        }
        const auto pointer = pointerFor(selector);
        if (!pointer) {
            fail(number, "bad selector " + std::string(selector));
            return;
        }
        // Parses without exceptions: bad or absent JSON comes back as discarded and is reported
        // below.
        const nlohmann::json expected = nlohmann::json::parse(valueText, nullptr, false);
        if (expected.is_discarded()) {
            fail(number, "the expected value of " + std::string(selector) + " is not JSON");
            return;
        }
        // Set before the comparison, so a wrong value is reported once and not again as an
        // unexpected fault. An indexed selector such as `faults[0]` doesn't count as naming them.
        if (selector == "faults") faultsExpected_ = true;
        const nlohmann::json& state = outcome_.lastState;
        if (!state.contains(*pointer)) {
            fail(number, "the state has no " + std::string(selector));
            return;
        }
        const nlohmann::json& actual = state.at(*pointer);
        if (actual != expected)
            fail(number, std::string(selector) + " is " + dumped(actual) + ", expected " +
                             dumped(expected));
    }

    // A fault that no expect line names is a failure of its state line.
    void closeState() {
        if (stateLine_ == 0 || faultsExpected_) return;
        const nlohmann::json& faults = outcome_.lastState["faults"];
        if (!faults.empty())
            fail(stateLine_,
                 "unexpected fault reports " + dumped(faults) + " (name them with expect faults)");
        // Keeps a second close of the same state from reporting its faults again.
        faultsExpected_ = true;
    }

    // Returns false so that line can report an error and stop the run in one statement. Number 0
    // stands for the whole scenario and gets no line prefix.
    bool fail(int number, std::string message) {
        outcome_.failures.push_back(number > 0 ? "line " + std::to_string(number) + ": " + message
                                               : message);
        failed_ = true;
        return false;
    }

    script::Session session_;
    Outcome outcome_;
    // 0 until a state has been captured; script lines count from 1.
    int stateLine_ = 0;
    bool faultsExpected_ = true;
    bool anyExpect_ = false;
    bool failed_ = false;
};

}  // namespace

Outcome run(std::string_view text) {
    Runner runner;
    int number = 1;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // A last line without a newline works too: end is then npos, and substr takes the rest.
        if (!runner.line(number, text.substr(0, end))) break;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
        ++number;
    }
    return runner.finish();
}

std::string typeLine(std::string_view name, std::string_view text) {
    return "type " + std::string(name) + " " + script::quoteText(text) + "\n";
}

// The text is quoted as JSON here, whereas typeLine quotes it by the script's own rules.
std::string expectText(std::string_view name, std::string_view text) {
    return "expect " + std::string(name) + ".text " + dumped(nlohmann::json(std::string(text))) +
           "\n";
}

}  // namespace scenario
