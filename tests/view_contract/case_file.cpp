#include "tests/view_contract/case_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace view_contract {

namespace {

// A field's own keys; those of the window's rules are the toolkit's.
constexpr std::array<std::pair<std::string_view, EditKey>, 11> editKeyNames{{
    {"Home", EditKey::Home},
    {"End", EditKey::End},
    {"Backspace", EditKey::Backspace},
    {"Delete", EditKey::Delete},
    {"Space", EditKey::Space},
    {"Enter", EditKey::Enter},
    {"Escape", EditKey::Escape},
    {"Ctrl+A", EditKey::SelectAll},
    {"Ctrl+X", EditKey::Cut},
    {"Ctrl+V", EditKey::Paste},
    {"Ctrl+Z", EditKey::Undo},
}};

constexpr std::array<std::pair<std::string_view, CutMark>, 4> cutMarkNames{{
    {"none", CutMark::None},
    {"start", CutMark::Start},
    {"end", CutMark::End},
    {"both", CutMark::Both},
}};

// The flag keeps the string "5" apart from the number 5, and lets an empty string count as a
// token. Texts must be quoted; names and numbers must not be.
struct Token {
    std::string text;
    bool quoted = false;
};

char escaped(char c) {
    switch (c) {
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            // Covers the escaped quote and backslash, which stand for themselves; so does any
            // other character, so \q gives q.
            return c;
    }
}

// Words and "strings" of a line; a string may hold \" \\ \n \r \t. Nullopt
// for a string left open.
std::optional<std::vector<Token>> tokens(std::string_view line) {
    std::vector<Token> result;
    std::size_t i = 0;
    while (i < line.size()) {
        // A carriage return counts as a blank, so lines ending in \r\n read the same as lines
        // ending in \n.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
        } else if (line[i] == '"') {
            Token token{{}, true};
            // The loop has no condition of its own: it ends at the closing quote, or gives up when
            // the line runs out first.
            for (++i;; ++i) {
                if (i >= line.size()) return std::nullopt;
                if (line[i] == '"') break;
                // The character after a backslash is taken here, so an escaped quote does not end
                // the string. A backslash at the very end of the line is kept as text, and the
                // string then counts as left open.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    ++i;
                    token.text += escaped(line[i]);
                    continue;
                }
                token.text += line[i];
            }
            ++i;
            result.push_back(std::move(token));
        } else {
            // The search gives npos when the word runs to the end of the line, hence the min. A
            // quote also ends a word, so ab"c d" gives ab and then the string c d. The word has at
            // least one character, so the loop moves on.
            const std::size_t end = std::min(line.find_first_of(" \t\r\"", i), line.size());
            result.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return result;
}

// Spelled out as ASCII ranges, so the result does not depend on the locale.
bool isName(const Token& token) {
    return !token.quoted && !token.text.empty() &&
           std::all_of(token.text.begin(), token.text.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_';
           });
}

std::optional<int> number(const Token& token) {
    int value = 0;
    const char* end = token.text.data() + token.text.size();
    // The whole token must be used up: 12x stops at the x and gives nullopt. A minus sign is read,
    // a plus sign is not.
    if (token.quoted || std::from_chars(token.text.data(), end, value).ptr != end ||
        token.text.empty())
        return std::nullopt;
    return value;
}

// The expectations with the shape `expect WHAT CONTROL "TEXT"`.
constexpr std::array<std::pair<std::string_view, Action>, 5> textExpectations{{
    {"shown", Action::ExpectShown},
    {"model", Action::ExpectModel},
    {"name", Action::ExpectName},
    {"description", Action::ExpectDescription},
    {"tooltip", Action::ExpectTooltip},
}};

// The expectations with the shape `expect STATE CONTROL...`.
constexpr std::array<std::pair<std::string_view, Action>, 4> stateExpectations{{
    {"enabled", Action::ExpectEnabled},
    {"disabled", Action::ExpectDisabled},
    {"checked", Action::ExpectChecked},
    {"unchecked", Action::ExpectUnchecked},
}};

// The expectations with the shape `expect WHAT NAME NUMBER`.
constexpr std::array<std::pair<std::string_view, Action>, 3> numberExpectations{{
    {"caret", Action::ExpectCaret},
    {"start", Action::ExpectStart},
    {"calls", Action::ExpectCalls},
}};

// The size is a template parameter so that tables of different lengths can share this search.
template <std::size_t n>
std::optional<Action> lookUp(const std::array<std::pair<std::string_view, Action>, n>& table,
                             std::string_view word) {
    for (const auto& [name, action] : table)
        if (name == word) return action;
    return std::nullopt;
}

// Reads one step; an empty string when it is good, else what is wrong.
std::string readStep(const std::vector<Token>& t, Step& step) {
    const std::string& verb = t[0].text;
    const auto names = [&](std::size_t from) {
        for (std::size_t i = from; i < t.size(); ++i) {
            if (!isName(t[i])) return false;
            step.names.push_back(t[i].text);
        }
        return step.names.size() > 0;
    };
    if (verb == "press" && t.size() == 2) {
        const auto key = keyNamed(t[1].text);
        if (!key) return "no key " + t[1].text;
        step.action = Action::Press;
        step.key = *key;
        return {};
    }
    if ((verb == "type" || verb == "paste") && t.size() == 2 && t[1].quoted) {
        step.action = verb == "type" ? Action::Type : Action::Paste;
        step.text = t[1].text;
        return {};
    }
    if (verb == "click" && t.size() == 2 && names(1)) {
        step.action = Action::Click;
        return {};
    }
    if (verb == "wheel") {
        const auto n = t.size() == 3 ? number(t[2]) : std::nullopt;
        if (!n || !isName(t[1])) return "wheel CONTROL NOTCHES";
        step.action = Action::Wheel;
        step.names.push_back(t[1].text);
        step.number = *n;
        return {};
    }
    if (verb == "walk" && t.size() >= 3) {
        const auto key = keyNamed(t[1].text);
        if (!key) return "no key " + t[1].text;
        step.action = Action::Walk;
        step.key = *key;
        return names(2) ? std::string() : "walk KEY CONTROL...";
    }
    if (verb == "reset" && t.size() == 2 && t[1].text == "calls") {
        step.action = Action::ResetCalls;
        return {};
    }
    if (verb != "expect" || t.size() < 3) return "no step " + verb;
    const std::string& what = t[1].text;
    if (const auto action = lookUp(textExpectations, what)) {
        if (t.size() != 4 || !isName(t[2]) || !t[3].quoted)
            return "expect " + what + " CONTROL \"TEXT\"";
        step.action = *action;
        step.names.push_back(t[2].text);
        step.text = t[3].text;
        return {};
    }
    if (const auto action = lookUp(stateExpectations, what)) {
        step.action = *action;
        return names(2) ? std::string() : "expect " + what + " CONTROL...";
    }
    if (const auto action = lookUp(numberExpectations, what)) {
        const auto n = t.size() == 4 ? number(t[3]) : std::nullopt;
        if (!n || !isName(t[2])) return "expect " + what + " NAME NUMBER";
        step.action = *action;
        step.names.push_back(t[2].text);
        step.number = *n;
        return {};
    }
    if (what == "selection") {
        const auto start = t.size() == 5 ? number(t[3]) : std::nullopt;
        const auto end = t.size() == 5 ? number(t[4]) : std::nullopt;
        if (!start || !end || !isName(t[2])) return "expect selection CONTROL START END";
        step.action = Action::ExpectSelection;
        step.names.push_back(t[2].text);
        step.number = *start;
        step.end = *end;
        return {};
    }
    if (what == "cut") {
        const auto mark = t.size() == 4 && !t[3].quoted ? cutMarkNamed(t[3].text) : std::nullopt;
        if (!mark || !isName(t[2])) return "expect cut CONTROL none|start|end|both";
        step.action = Action::ExpectCut;
        step.names.push_back(t[2].text);
        step.mark = *mark;
        return {};
    }
    if ((what == "focus" || what == "page") && t.size() == 3 && names(2)) {
        step.action = what == "focus" ? Action::ExpectFocus : Action::ExpectPage;
        return {};
    }
    if (what == "dialog" && t.size() == 4 && t[2].quoted && t[3].quoted) {
        step.action = Action::ExpectDialog;
        step.text = t[2].text;
        step.detail = t[3].text;
        return {};
    }
    return "no expectation " + what;
}

}  // namespace

std::optional<CutMark> cutMarkNamed(std::string_view name) {
    for (const auto& [written, mark] : cutMarkNames)
        if (written == name) return mark;
    return std::nullopt;
}

std::string_view cutMarkName(CutMark mark) {
    for (const auto& [written, named] : cutMarkNames)
        if (named == mark) return written;
    return "?";
}

std::optional<Key> keyNamed(std::string_view name) {
    for (const toolkit::FormKeyName& each : toolkit::formKeyNames())
        if (each.keystroke == name) return each.key;
    for (const auto& [written, key] : editKeyNames)
        if (written == name) return key;
    return std::nullopt;
}

CaseFile parseCases(std::string_view text) {
    CaseFile file;
    int lineNumber = 0;
    while (!text.empty()) {
        // The last line may lack its newline; then the end of the text closes it.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // Removing more than is left would be undefined, hence the min. For "a\nb" the first round
        // removes 2 characters and the second removes 1.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Counted before blank lines and comments are skipped, so the numbers in errors match the
        // file.
        ++lineNumber;
        const auto error = [&](const std::string& what) {
            file.errors.push_back("line " + std::to_string(lineNumber) + ": " + what);
        };
        const std::size_t first = line.find_first_not_of(" \t\r");
        // A # starts a comment only as the first character that is not blank. Past this line there
        // is something to read, so the token list is never empty.
        if (first == std::string_view::npos || line[first] == '#') continue;
        const auto t = tokens(line);
        if (!t) {
            error("a string is not closed");
            continue;
        }
        if ((*t)[0].text == "case") {
            if (t->size() != 2 || !isName((*t)[1])) {
                error("case NAME, of letters, digits and _");
                continue;
            }
            const std::string& name = (*t)[1].text;
            // A repeated name is reported, but the case is still added, so the steps that follow
            // do not get mixed into the earlier case.
            if (std::any_of(file.cases.begin(), file.cases.end(),
                            [&](const Case& c) { return c.name == name; }))
                error("a second case " + name);
            file.cases.push_back({name, lineNumber, {}});
            continue;
        }
        // Without a case there is nothing to attach the step to, and back() on an empty list would
        // be undefined.
        if (file.cases.empty()) {
            error("a step before the first case");
            continue;
        }
        Step step;
        step.line = lineNumber;
        step.source = std::string(line.substr(first));
        const std::string wrong = readStep(*t, step);
        if (wrong.empty())
            file.cases.back().steps.push_back(std::move(step));
        else
            error(wrong);
    }
    return file;
}

}  // namespace view_contract
