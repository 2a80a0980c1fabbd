#include "tools/tavolin_script_command.h"

#include <array>
#include <charconv>
#include <span>
#include <utility>

namespace script {

namespace {

// What follows the verb.
enum class Arguments { None, Name, NameText, NameIndex, NameColRow, NameKey, Key };

struct VerbInfo {
    std::string_view word;
    Verb verb;
    Arguments arguments;
};

// Both parseLine and verbWord search this table, so a new verb needs a row here and a larger array
// size. The order of the rows does not matter.
constexpr std::array<VerbInfo, 13> verbs{{
    {"type", Verb::Type, Arguments::NameText},
    {"keys", Verb::Keys, Arguments::NameText},
    {"backspace", Verb::Backspace, Arguments::Name},
    {"click", Verb::Click, Arguments::Name},
    {"pick", Verb::Pick, Arguments::NameIndex},
    {"page", Verb::Page, Arguments::Name},
    {"cell", Verb::Cell, Arguments::NameColRow},
    {"drag", Verb::Drag, Arguments::NameColRow},
    {"gridkey", Verb::GridKey, Arguments::NameKey},
    {"focus", Verb::Focus, Arguments::Name},
    {"key", Verb::Key, Arguments::Key},
    {"state", Verb::State, Arguments::None},
    {"focused", Verb::Focused, Arguments::None},
}};

// A carriage return counts as a blank because std::getline leaves it on lines that end in CR LF;
// otherwise it would stick to the last word.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the words of one line from left to right; the first problem found
// is kept in error and ends the reading.
class Cursor {
public:
    // The cursor holds a view, so the line's characters must outlive it.
    explicit Cursor(std::string_view line) : line_(line) {}

    // Skips blanks before it tests, so trailing blanks count as the end of the line.
    bool atEnd() {
        skipBlanks();
        return pos_ == line_.size();
    }

    // Returns an empty view at the end of the line, which the readers report as a missing
    // argument.
    std::string_view word() {
        skipBlanks();
        const std::size_t start = pos_;
        while (pos_ < line_.size() && !isBlank(line_[pos_]))
            ++pos_;
        return line_.substr(start, pos_ - start);
    }

    // A leading quote is refused here so that a line with its name left out, such as type "abc",
    // gets a message about the name and not about the text.
    bool name(std::string& out) {
        out = word();
        if (out.empty()) return fail("missing control name");
        if (out.front() == '"') return fail("a control name is written without quotes");
        return true;
    }

    // Reads a quoted text and undoes the escapes that quoteText writes. Blanks inside the quotes
    // are kept as they are. On failure, out may hold the part read so far.
    bool text(std::string& out) {
        skipBlanks();
        if (pos_ == line_.size() || line_[pos_] != '"') return fail("missing \"TEXT\"");
        ++pos_;
        out.clear();
        while (pos_ < line_.size()) {
            const char c = line_[pos_++];
            if (c == '"') {
                // Without this check, "ab"cd would be taken as the text ab followed by a stray
                // word.
                if (pos_ < line_.size() && !isBlank(line_[pos_]))
                    return fail("a blank must follow the closing quote");
                return true;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character has nothing to escape, so the line is reported as
            // lacking its closing quote.
            if (pos_ == line_.size()) break;
            const char escaped = line_[pos_++];
            if (escaped == '"' || escaped == '\\') {
                out += escaped;
            } else if (escaped == 'x') {
                // Both digits are bounds-checked before pos_ moves. Exactly two are taken: \x41
                // gives 4 * 16 + 1 = 65, the letter A, and in \x412 the 2 is ordinary text.
                const int high = pos_ < line_.size() ? hexValue(line_[pos_]) : -1;
                const int low = pos_ + 1 < line_.size() ? hexValue(line_[pos_ + 1]) : -1;
                if (high < 0 || low < 0) return fail("\\x needs two hexadecimal digits");
                out += static_cast<char>(high * 16 + low);
                pos_ += 2;
            } else {
                return fail(std::string("unknown escape \\") + escaped +
                            " (known: \\\", \\\\, \\xHH)");
            }
        }
        return fail("the text has no closing quote");
    }

    // Negative numbers pass, since std::from_chars accepts a minus sign, but a leading plus sign
    // does not.
    bool number(int& out, std::string_view what) {
        const std::string_view w = word();
        if (w.empty()) return fail("missing " + std::string(what));
        const char* end = w.data() + w.size();
        const auto [last, problem] = std::from_chars(w.data(), end, out);
        // The last test refuses a word that only begins with a number, such as 12a; a value too
        // large for int sets problem.
        if (problem != std::errc() || last != end)
            return fail(std::string(what) + " must be a whole number, not \"" + std::string(w) +
                        "\"");
        return true;
    }

    // A key of one of the toolkit's lists of key names, named `what` in the
    // messages.
    template <class Key, class Entry>
    bool key(Key& out, std::span<const Entry> keys, std::string_view what) {
        const std::string_view w = word();
        for (const Entry& entry : keys) {
            if (w == entry.name) {
                out = entry.key;
                return true;
            }
        }
        std::string known;
        for (const auto& entry : keys) {
            if (!known.empty()) known += ", ";
            known += entry.name;
        }
        if (w.empty()) return fail("missing " + std::string(what) + " (" + known + ")");
        return fail("unknown " + std::string(what) + " \"" + std::string(w) + "\" (" + known + ")");
    }

    // Returns false so that a reader can store its message and stop in a single return statement.
    bool fail(std::string message) {
        error = std::move(message);
        return false;
    }

    std::string error;

private:
    void skipBlanks() {
        while (pos_ < line_.size() && isBlank(line_[pos_]))
            ++pos_;
    }

    std::string_view line_;
    std::size_t pos_ = 0;
};

ParsedLine failed(std::string message) {
    return ParsedLine{std::nullopt, std::move(message)};
}

}  // namespace

ParsedLine parseLine(std::string_view line) {
    Cursor cursor(line);
    if (cursor.atEnd()) return {};
    const std::string_view word = cursor.word();
    if (word.front() == '#') return {};

    const VerbInfo* info = nullptr;
    for (const VerbInfo& candidate : verbs) {
        if (candidate.word == word) info = &candidate;
    }
    if (info == nullptr) return failed("unknown command \"" + std::string(word) + "\"");

    Command command;
    command.verb = info->verb;
    bool ok = true;
    switch (info->arguments) {
        case Arguments::None:
            break;
        case Arguments::Name:
            ok = cursor.name(command.name);
            break;
        case Arguments::NameText:
            ok = cursor.name(command.name) && cursor.text(command.text);
            break;
        case Arguments::NameIndex:
            ok = cursor.name(command.name) && cursor.number(command.index, "INDEX");
            break;
        case Arguments::NameColRow:
            ok = cursor.name(command.name) && cursor.number(command.col, "COL") &&
                 cursor.number(command.row, "ROW");
            break;
        case Arguments::NameKey:
            ok = cursor.name(command.name) &&
                 cursor.key(command.key, toolkit::gridKeyNames(), "grid key");
            break;
        case Arguments::Key:
            ok = cursor.key(command.formKey, toolkit::formKeyNames(), "key");
            break;
    }
    if (!ok) return failed(std::string(info->word) + ": " + cursor.error);
    if (!cursor.atEnd())
        return failed(std::string(info->word) + ": unexpected \"" + std::string(cursor.word()) +
                      "\" after the command");
    return ParsedLine{std::move(command), {}};
}

// A value without a row in the table gives an empty view.
std::string_view verbWord(Verb verb) {
    for (const VerbInfo& info : verbs) {
        if (info.verb == verb) return info.word;
    }
    return {};
}

// Whatever bytes go in, the result is printable ASCII on one line, and Cursor::text reads it back
// to the same bytes.
std::string quoteText(std::string_view text) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string quoted = "\"";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 are negative and could not index hexDigits. As
        // unsigned, 0xE9 splits into 14 and 9 and is written \xE9.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            quoted += "\\x";
            quoted += hexDigits[byte >> 4];
            quoted += hexDigits[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

}  // namespace script
