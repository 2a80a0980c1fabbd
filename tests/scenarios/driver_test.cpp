// The driver itself: reading script lines, the state line, refused actions
// and the run of a whole script.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/tavolin_script_command.h"
#include "tools/tavolin_script_run.h"
#include "tools/tavolin_script_session.h"
#include "tools/tavolin_script_state.h"

namespace {

using script::Command;
using script::Verb;
using toolkit::GridKey;

// Checks the script driver layer by layer. script::parseLine turns a line into a Command or an
// error, Session::perform applies a Command to the form and returns a reason if it refuses, and
// Session::takeState describes the form as JSON and starts the lists of faults and calls afresh.
// The small builders here spell out expected commands for the parser tests and direct actions for
// the session tests. The last tests send whole scripts through parsing and execution and look at
// the status, the output and the error text.
Command command(Verb verb, std::string name = {}) {
    Command c;
    c.verb = verb;
    c.name = std::move(name);
    return c;
}

// Takes and returns the command by value, so the helpers wrap around command() within one table
// row. A field that no helper sets keeps the default that Command gives it, which is what the
// parser has to leave there too.
Command withText(Command c, std::string text) {
    c.text = std::move(text);
    return c;
}

Command withCell(Command c, int col, int row) {
    c.col = col;
    c.row = row;
    return c;
}

Command withIndex(Command c, int index) {
    c.index = index;
    return c;
}

Command withKey(Command c, GridKey key) {
    c.key = key;
    return c;
}

Command withFormKey(Command c, toolkit::FormKey key) {
    c.formKey = key;
    return c;
}

// One script line that must parse without an error, with the command it must yield.
struct GoodLine {
    const char* line;
    std::optional<Command> command;  // nullopt: a line with nothing to do
};

// Covers blanks and tabs between words, escapes in quoted text, signed numbers, a trailing
// carriage return, and lines that are blank or hold a comment. A # starts a comment at the head of
// a line but is plain text inside quotes.
TEST(ScriptLine, ReadsEveryCommand) {
    // Raw literals keep the backslashes, so it is parseLine that resolves the escapes: \x41
    // becomes A and \xfc the single byte FC. The parser also lets through numbers that no control
    // could take, such as index -1; refusing those is left to Session::perform.
    const GoodLine lines[] = {
        {R"(type EditQuartz "12")", withText(command(Verb::Type, "EditQuartz"), "12")},
        {"  keys\tComboCommon   \"1 2\"  ", withText(command(Verb::Keys, "ComboCommon"), "1 2")},
        {R"(type X "a\"b\\c\x41\xfc")", withText(command(Verb::Type, "X"), "a\"b\\cA\xFC")},
        {R"(type X "")", withText(command(Verb::Type, "X"), "")},
        {R"(type X "# not a comment")", withText(command(Verb::Type, "X"), "# not a comment")},
        {"backspace EditBaudTLTH", command(Verb::Backspace, "EditBaudTLTH")},
        {"click CheckBoxBaudSMOD", command(Verb::Click, "CheckBoxBaudSMOD")},
        {"pick ComboCommon 40", withIndex(command(Verb::Pick, "ComboCommon"), 40)},
        {"pick ComboCommon -1", withIndex(command(Verb::Pick, "ComboCommon"), -1)},
        {"page TabSheet1", command(Verb::Page, "TabSheet1")},
        {"cell G 2 -3", withCell(command(Verb::Cell, "G"), 2, -3)},
        {"drag G 1 500", withCell(command(Verb::Drag, "G"), 1, 500)},
        {"gridkey G CtrlEnd", withKey(command(Verb::GridKey, "G"), GridKey::CtrlEnd)},
        {"gridkey G WheelUp", withKey(command(Verb::GridKey, "G"), GridKey::WheelUp)},
        {"focus EditQuartz", command(Verb::Focus, "EditQuartz")},
        {"key Tab", withFormKey(command(Verb::Key), toolkit::FormKey::Tab)},
        {"key CtrlShiftTab", withFormKey(command(Verb::Key), toolkit::FormKey::CtrlShiftTab)},
        {"key Down", withFormKey(command(Verb::Key), toolkit::FormKey::Down)},
        {"focused", command(Verb::Focused)},
        {"state", command(Verb::State)},
        {"state\r", command(Verb::State)},
        {"", std::nullopt},
        {" \t ", std::nullopt},
        {"# type X \"", std::nullopt},
        {"   #state", std::nullopt},
    };
    for (const GoodLine& good : lines) {
        SCOPED_TRACE(good.line);
        const script::ParsedLine parsed = script::parseLine(good.line);
        // A blank or comment line yields neither an error nor a command, so the empty error is
        // what tells it from a malformed line.
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.command, good.command);
    }
}

// One malformed line and the wording that its error must contain.
struct BadLine {
    const char* line;
    const char* message;  // a part of the error
};

// Verbs and key names are case-sensitive, control names stand without quotes, and words left over
// after a complete command are errors.
TEST(ScriptLine, RejectsMalformedLines) {
    // In "abc\" the backslash takes the last quote as an escaped character, so the text never
    // closes. 99999999999 has only digits but does not fit a 32-bit int, and gets the same message
    // as a word that is no number.
    const BadLine lines[] = {
        {R"(Type X "a")", "unknown command \"Type\""},
        {"stat", "unknown command"},
        {"type X", "missing \"TEXT\""},
        {"type X abc", "missing \"TEXT\""},
        {R"(type "X" "a")", "without quotes"},
        {"click", "missing control name"},
        {R"(type X "abc)", "no closing quote"},
        {R"(type X "abc\)", "no closing quote"},
        {R"(type X "a\q")", "unknown escape \\q"},
        {R"(type X "\x4")", "two hexadecimal digits"},
        {R"(type X "\xG0")", "two hexadecimal digits"},
        {R"(type X "a"b)", "blank must follow"},
        {R"(type X "a" b)", "unexpected \"b\""},
        {"pick C", "missing INDEX"},
        {"pick C x", "INDEX must be a whole number"},
        {"pick C 1.5", "INDEX must be a whole number"},
        {"pick C 99999999999", "INDEX must be a whole number"},
        {"cell G 1", "missing ROW"},
        {"drag G a 1", "COL must be a whole number"},
        {"gridkey G", "missing grid key"},
        {"gridkey G end", "unknown grid key \"end\""},
        {"key", "missing key (Tab, ShiftTab, CtrlTab, CtrlShiftTab, Left, Right, Up, Down)"},
        {"key tab", "unknown key \"tab\""},
        {"key PageDown", "unknown key \"PageDown\""},
        {"key Tab EditQuartz", "unexpected \"EditQuartz\""},
        {"focus", "missing control name"},
        {"focused EditQuartz", "unexpected \"EditQuartz\""},
        {"state now", "unexpected \"now\""},
        {"backspace A B", "unexpected \"B\""},
    };
    for (const BadLine& bad : lines) {
        SCOPED_TRACE(bad.line);
        const script::ParsedLine parsed = script::parseLine(bad.line);
        EXPECT_FALSE(parsed.command);
        // Searches for a part of the message, so the wording around it may change; the full error
        // is printed on failure.
        EXPECT_NE(parsed.error.find(bad.message), std::string::npos) << parsed.error;
    }
}

// quoteText and parseLine must be inverses for any bytes, including NUL, line feed, quotes and
// backslashes, or a quoted text would come back altered when its line is read.
TEST(ScriptLine, QuotedTextReadsBackAsTheSameBytes) {
    std::string everyByte;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int byte = 0; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    for (const std::string& text : {everyByte, std::string("say \"hi\" \\ bye"), std::string()}) {
        const script::ParsedLine parsed = script::parseLine("keys E " + script::quoteText(text));
        // Stops here if the line did not parse, since the next line dereferences the command. The
        // empty text must still give a command, one whose text is empty.
        ASSERT_TRUE(parsed.command) << parsed.error;
        EXPECT_EQ(parsed.command->text, text);
    }
}

// Keys each kind of control shows in a state line, "enabled" for all.
struct ControlKeys {
    const char* name;
    // In the order in which the state line prints them; the comparison below is between sequences,
    // so a reordered key fails too.
    std::vector<std::string> keys;
};

// Holds the state to the form itself: the same controls in the same order, then the keys for each
// kind of control, then some start-up values.
TEST(StateLine, DescribesEveryControlByItsKind) {
    script::Session session;
    const auto state = session.takeState();
    const auto& controls = state["controls"];

    std::vector<std::string> names;
    for (const auto& [name, entry] : controls.items())
        names.push_back(name);
    std::vector<std::string> formNames;
    for (const toolkit::TControl* control : session.form().controls())
        formNames.push_back(control->Name());
    // Comparing the whole lists catches a control that is missing, extra or out of order.
    EXPECT_EQ(names, formNames);

    const ControlKeys kinds[] = {
        {"EditQuartz", {"text", "enabled"}},
        {"ComboCommon", {"text", "enabled"}},
        {"CheckBoxBaudSMOD", {"checked", "enabled"}},
        {"RadioButtonBaudMode1", {"checked", "enabled"}},
        {"PageControl1", {"activePage", "enabled"}},
        {"StringGridQuartzMode1", {"rowCount", "col", "row", "cells", "enabled"}},
        {"Label8", {"enabled"}},
        {"GroupBox1", {"enabled"}},
        {"TabSheet1", {"enabled"}},
    };
    // One control stands for its kind. Labels, group boxes and tab sheets have no value to show,
    // so they carry only "enabled".
    for (const ControlKeys& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::vector<std::string> keys;
        for (const auto& [key, value] : controls[kind.name].items())
            keys.push_back(key);
        EXPECT_EQ(keys, kind.keys);
    }

    const auto& grid = controls["StringGridQuartzMode1"];
    // cells holds one array per grid row, the header row included, and each array has three
    // columns.
    ASSERT_EQ(grid["cells"].size(), grid["rowCount"].get<std::size_t>());
    for (const auto& row : grid["cells"])
        EXPECT_EQ(row.size(), 3u);
    EXPECT_EQ(controls["PageControl1"]["activePage"], "TabSheetCalcQuartz");
    EXPECT_EQ(controls["RadioButtonBaudMode1"]["checked"], true);
}

// takeState hands over the recorded faults and calls and empties both lists, so each state line
// tells only what happened since the one before.
TEST(StateLine, FaultsAndCallsStartAfreshAfterEachStateLine) {
    script::Session session;
    // Creating the session already runs the three calculations. Taking this state removes them
    // from the lists checked below.
    EXPECT_EQ(session.takeState()["calls"],
              nlohmann::ordered_json({"CalcParameters", "CalcBaudrate", "CalcQuartz"}));
    // 1e5000 lies beyond the largest 80-bit extended value, about 1.19e4932, and so overflows.
    // perform returns no problem: the fault belongs to the program being driven, and the action
    // itself was carried out.
    ASSERT_FALSE(session.perform(withText(command(Verb::Type, "EditQuartzDesiredBaud"), "1e5000")));
    ASSERT_FALSE(session.perform(withCell(command(Verb::Cell, "StringGridQuartzMode1"), 2, 1)));
    const auto first = session.takeState();
    EXPECT_EQ(first["faults"], nlohmann::ordered_json({"Gleitkommaüberlauf."}));
    EXPECT_EQ(first["calls"], nlohmann::ordered_json({"CalcQuartz"}));
    // Nothing was performed since the first state, so both lists must be empty arrays, still
    // present in the JSON.
    const auto second = session.takeState();
    EXPECT_EQ(second["faults"], nlohmann::ordered_json::array());
    EXPECT_EQ(second["calls"], nlohmann::ordered_json::array());
}

// The state line must stay valid JSON on a single line whatever bytes a control holds, because
// readers take the output line by line.
TEST(StateLine, IsOneLineOfUtf8EvenForTextsThatAreNot) {
    script::Session session;
    ASSERT_FALSE(session.perform(command(Verb::Page, "TabSheet2")));
    ASSERT_FALSE(
        session.perform(withText(command(Verb::Type, "EditDesiredBaud"), "\xFC\xFF 9600")));
    ASSERT_FALSE(session.perform(withText(command(Verb::Type, "EditQuartz"), "1e5000")));
    const std::string line = script::stateLine(session.takeState());
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // FC and FF cannot occur in UTF-8. Each is replaced on its own by U+FFFD, the bytes EF BF BD,
    // so two bad bytes give two replacement characters.
    EXPECT_NE(line.find("\"EditDesiredBaud\":{\"text\":\"\xEF\xBF\xBD\xEF\xBF\xBD 9600\""),
              std::string::npos);
    // The literal is split after \xBC because a hexadecimal escape takes every hex digit that
    // follows, and the b of "berlauf" would be read as part of it.
    EXPECT_NE(line.find("\"faults\":[\"Gleitkomma\xC3\xBC"
                        "berlauf.\"]"),
              std::string::npos);
    EXPECT_TRUE(nlohmann::json::accept(line));
}

// An action that parses but must be refused, with the lines that lead up to it.
struct Refusal {
    std::vector<std::string> before;  // lines that set the scene
    const char* line;
    const char* message;  // a part of the reason
};

// perform must not reach past the user interface: a control that is disabled, read-only, on a
// hidden page or of the wrong kind gives a reason instead of a change.
TEST(Session, RefusesWhatTheUserCouldNotDo) {
    // With no lines before it, a row meets the start-up form, where TabSheetCalcQuartz shows and
    // EditQuartz is disabled. The reason names the obstacle, so the same control can be refused
    // for its page in one row and for being disabled in another.
    const Refusal refusals[] = {
        {{}, R"(type EditQuartz "1")", "EditQuartz is disabled"},
        {{}, "pick ComboCommon 0", "ComboCommon is disabled"},
        {{}, R"(type EditBaudTLTH "1")", "its page TabSheet1 is not showing"},
        {{"page TabSheet1"},
         "cell StringGridQuartzMode1 2 1",
         "its page TabSheetCalcQuartz is not showing"},
        {{"page TabSheet2"}, R"(type EditParmMode1TLTH "1")", "EditParmMode1TLTH is read-only"},
        {{"page TabSheet2"}, "backspace EditParmMode0Deviation", "is read-only"},
        {{"page TabSheet1", "click RadioButtonBaudMode0"},
         "click CheckBoxBaudSMOD",
         "CheckBoxBaudSMOD is disabled"},
        {{"page TabSheet1", "click RadioButtonBaudMode2"},
         R"(keys EditBaudTLTH "1")",
         "EditBaudTLTH is disabled"},
        {{"page TabSheet1"},
         "pick ComboCommon 60",
         "ComboCommon has no entry 60 (entries 0 to 59)"},
        {{"page TabSheet1"}, "pick ComboCommon -1", "has no entry -1"},
        {{}, "click EditQuartz", "EditQuartz is an edit box, not a check box or radio button"},
        {{}, R"(type Label8 "x")", "Label8 is a label, not an edit box or combo box"},
        {{}, "pick EditQuartzDesiredBaud 0", "is an edit box, not a combo box"},
        {{}, "page PageControl1", "is a page control, not a tab sheet"},
        {{}, "gridkey EditQuartz End", "not a string grid"},
        {{}, R"(type Nobody "x")", "no control is named Nobody"},
        {{}, "focus Label8", "Label8 is a label, not a control that takes the focus"},
        {{}, "focus GroupBoxQuartzMode0", "is a group box, not a control that takes the focus"},
        {{}, "focus TabSheet1", "is a tab sheet, not a control that takes the focus"},
        {{}, "focus EditQuartz", "focus EditQuartz refused: EditQuartz is disabled"},
        {{}, "focus EditParmMode1TLTH", "refused: its page TabSheet2 is not showing"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.line);
        // A new session for each row keeps the pages and modes set by one row from changing the
        // reason given in the next.
        script::Session session;
        for (const std::string& line : refusal.before) {
            const auto parsed = script::parseLine(line);
            ASSERT_TRUE(parsed.command);
            ASSERT_FALSE(session.perform(*parsed.command));
        }
        const auto parsed = script::parseLine(refusal.line);
        // The line itself must be well formed, so that the refusal below comes from perform and
        // not from the parser.
        ASSERT_TRUE(parsed.command) << parsed.error;
        const auto problem = session.perform(*parsed.command);
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(refusal.message), std::string::npos) << *problem;
    }
}

// Clicking outside the data rows or repeating the present setting is something a user can do, so
// perform accepts it, and no calculation may run because of it.
TEST(Session, ActionsThatChangeNothingAreNoError) {
    const char* const lines[] = {
        "cell StringGridQuartzMode1 2 0",        // the header row
        "cell StringGridQuartzMode1 2 82",       // beyond the last row
        "drag StringGridQuartzMode1 0 1",        // onto the current cell
        "gridkey StringGridQuartzMode1 Up",      // already on the first row
        "page TabSheetCalcQuartz",               // already showing
        R"(type EditQuartzDesiredBaud "9600")",  // the same text
    };
    // All lines share this session. Its first state is taken and dropped to clear the start-up
    // calls, so the empty list at the end speaks for these lines alone.
    script::Session session;
    (void)session.takeState();
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const auto parsed = script::parseLine(line);
        ASSERT_TRUE(parsed.command);
        EXPECT_FALSE(session.perform(*parsed.command));
    }
    const auto state = session.takeState();
    EXPECT_EQ(state["calls"], nlohmann::ordered_json::array());
    // Row 1, column 0 is the cell that the drag line calls current; neither the header click nor
    // the one past the end may move the selection.
    EXPECT_EQ(state["controls"]["StringGridQuartzMode1"]["row"], 1);
    EXPECT_EQ(state["controls"]["StringGridQuartzMode1"]["col"], 0);
}

// What a run leaves behind: the exit status, the standard output split into lines, and the whole
// error text.
struct RunResult {
    int status;
    std::vector<std::string> out;
    std::string err;
};

// Runs a script held in memory. The name "s.tvs" is the one that error messages put before the
// line number.
RunResult runScript(const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out;
    std::ostringstream err;
    // Members in a braced initializer are evaluated from left to right, so err.str() is read after
    // the run has filled err. As function arguments in parentheses their order would not be fixed.
    RunResult result{script::runScript(in, out, err, "s.tvs"), {}, err.str()};
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        result.out.push_back(line);
    return result;
}

// Mixes CR LF and LF endings and leaves the last line without one; only the two state lines may
// produce output.
TEST(RunScript, PrintsOneJsonLinePerStateLine) {
    const RunResult result = runScript(
        "# start-up\r\n"
        "state\r\n"
        "\r\n"
        "page TabSheet1\n"
        "pick ComboCommon 40\n"
        "state");
    EXPECT_EQ(result.status, script::scriptOk);
    EXPECT_EQ(result.err, "");
    ASSERT_EQ(result.out.size(), 2u);
    const auto second = nlohmann::json::parse(result.out[1]);
    // Entry 40 puts 12 into EditQuartz, and 31,250 is 12,000,000 / 384, the mode 1 rate for reload
    // value 255 without SMOD.
    EXPECT_EQ(second["controls"]["EditQuartz"]["text"], "12");
    EXPECT_EQ(second["controls"]["EditBaudBaudrate"]["text"], "31,250");
    // Only the calls made after the first state line are listed, so CalcQuartz from the start-up
    // is gone.
    EXPECT_EQ(second["calls"], nlohmann::json({"CalcParameters", "CalcBaudrate"}));
}

// A focused line names the control with the focus; it leaves the faults and
// calls to the next state line.
TEST(RunScript, AFocusedLinePrintsTheFocusedControl) {
    const RunResult result = runScript(
        "focused\n"
        "page TabSheet1\n"
        "key Tab\n"
        "focused\n"
        "focus EditBaudTLTH\n"
        "key Left\n"
        "focused\n"
        "state\n");
    EXPECT_EQ(result.status, script::scriptOk);
    EXPECT_EQ(result.err, "");
    // Three focused lines and one state line give four output lines; page, key and focus print
    // nothing.
    ASSERT_EQ(result.out.size(), 4u);
    EXPECT_EQ(result.out[0], R"({"focused":"PageControl1"})");
    EXPECT_EQ(result.out[1], R"({"focused":"RadioButtonBaudMode1"})");
    // Left moves the caret, not the focus, when an edit box has it.
    EXPECT_EQ(result.out[2], R"({"focused":"EditBaudTLTH"})");
    // The start-up calls are still there, since no state line came before this one and the focused
    // lines left them alone.
    EXPECT_NE(nlohmann::json::parse(result.out[3])["calls"], nlohmann::json::array());
}

// The whole script is parsed before anything runs. Both bad lines are therefore reported with
// their numbers, and even the valid first state line prints nothing.
TEST(RunScript, MalformedLinesStopTheRunBeforeItStarts) {
    const RunResult result = runScript("state\nbogus\nstate\ntype X\n");
    EXPECT_EQ(result.status, script::scriptError);
    EXPECT_TRUE(result.out.empty());
    EXPECT_EQ(result.err,
              "s.tvs:2: unknown command \"bogus\"\n"
              "s.tvs:4: type: missing \"TEXT\"\n");
}

// Unlike a malformed line, a refusal shows up only while running: the first state is already
// printed, and the line after the refused one is never reached.
TEST(RunScript, ARefusedActionEndsTheRunWithItsLine) {
    const RunResult result = runScript(
        "state\n"
        "type EditQuartz \"12\"\n"
        "state\n");
    EXPECT_EQ(result.status, script::scriptError);
    EXPECT_EQ(result.out.size(), 1u);
    EXPECT_EQ(result.err, "s.tvs:2: type EditQuartz refused: EditQuartz is disabled\n");
}

// The hook runs once after each action that was done and sees its effect;
// not for a state line, nor for the refused action that ends the run.
TEST(RunScript, TheAfterActionHookFollowsEachActionDone) {
    std::istringstream in(
        "page TabSheet1\n"
        "state\n"
        "pick ComboCommon 40\n"
        "page TabSheetCalcQuartz\n"
        "type EditQuartz \"1\"\n"
        "state\n");
    std::ostringstream out;
    std::ostringstream err;
    const auto lines = script::parseScript(in, err, "s.tvs");
    ASSERT_TRUE(lines);
    script::Session session;
    std::vector<std::string> seen;
    // The three entries in seen follow the page, pick and page lines, after which EditQuartz holds
    // 11.0592, 12 and 12. The type line is refused because the quartz page shows again, so it adds
    // no fourth entry.
    const int status = script::runLines(session, *lines, out, err, "s.tvs",
                                        [&] { seen.push_back(session.form().EditQuartz.Text()); });
    EXPECT_EQ(status, script::scriptError);
    EXPECT_EQ(seen, (std::vector<std::string>{"11.0592", "12", "12"}));
    EXPECT_EQ(err.str(), "s.tvs:5: type EditQuartz refused: EditQuartz is disabled\n");
}

// A fault raised by the driven program is a result to be read from the state line; scriptError is
// kept for malformed lines and refused actions.
TEST(RunScript, FaultReportsAreNoError) {
    const RunResult result = runScript(
        "page TabSheet1\n"
        "type EditQuartz \"1e5000\"\n"
        "state\n");
    EXPECT_EQ(result.status, script::scriptOk);
    ASSERT_EQ(result.out.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(result.out[0])["faults"],
              nlohmann::json({"Gleitkommaüberlauf."}));
}

}  // namespace
