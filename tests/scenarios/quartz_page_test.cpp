// The quartz page: its tables for many desired rates, checked against exact
// integer arithmetic, the choice of a frequency, and the readings of the rate text.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/scenarios/expect_scenario.h"
#include "tests/scenarios/scenario.h"
#include "tools/tavolin_script_command.h"
#include "tools/tavolin_script_session.h"

namespace {

using Row = std::array<std::string, 3>;

// A frequency given in units of 10^-6 MHz as the page shows it: rounded to
// five decimals, trailing zeros dropped. The products the page forms are all
// even in that unit, so no value lies on a rounding tie.
std::string megahertzText(std::int64_t micro) {
    const bool negative = micro < 0;
    // Works on the magnitude so that negative values round away from zero just as positive ones
    // do: -12 gives -0.00001 and 12 gives 0.00001.
    std::int64_t magnitude = negative ? -micro : micro;
    // Adds half of the last kept decimal before the integer division drops the sixth one: 192
    // becomes 197 / 10 = 19, shown as 0.00019.
    magnitude = (magnitude + 5) / 10;
    std::string text = std::to_string(magnitude / 100000);
    // The added 100000 keeps the leading zeros of the fraction. A remainder of 19 becomes
    // "100019", and dropping its first digit leaves "00019".
    std::string fraction = std::to_string(100000 + magnitude % 100000).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    // A value that rounds to zero gets no sign, so "-0" can't come out.
    if (negative && magnitude != 0) text = "-" + text;
    return text;
}

// The candidates of a nonzero rate: reload values falling, SMOD 1 before SMOD 0.
std::vector<Row> candidateRows(std::int64_t rate) {
    std::vector<Row> rows;
    for (int reload = 255; reload >= 0; --reload) {
        for (const int smod : {1, 0}) {
            // One unit of 10^-6 MHz is 1 Hz, so this is the frequency in whole hertz: 384 * rate *
            // (256 - reload), halved for SMOD 1. For rate 9600, reload 255 and SMOD 1 it is 192 *
            // 9600 * 1 = 1843200, shown as 1.8432 MHz. The 64-bit rate keeps the product from
            // overflowing even at the ends of the 32-bit range.
            const std::int64_t micro = (smod == 1 ? 192 : 384) * rate * (256 - reload);
            // Exactly 100 MHz would still count; negative rates yield no rows at all. The test
            // skips single candidates and must not end the loop, because SMOD 1 still fits long
            // after SMOD 0 has passed the limit. At 9600 baud, SMOD 0 gives 27 rows and SMOD 1
            // gives 54.
            if (micro > 0 && micro <= 100'000'000)
                rows.push_back(
                    {std::to_string(reload), std::to_string(smod), megahertzText(micro) + " MHz"});
        }
    }
    return rows;
}

// The ASSERT macros need a function returning void, and a failure leaves only this helper: the
// calling test goes on with its next statement.
void perform(script::Session& session, std::string line) {
    // typeLine ends its line with a newline, while parseLine is given the bare line, as in the
    // scenario runner.
    if (line.ends_with('\n')) line.pop_back();
    const script::ParsedLine parsed = script::parseLine(line);
    // Stricter than the scenario runner, which passes over a line that holds no command.
    ASSERT_TRUE(parsed.command) << line << ": " << parsed.error;
    const auto problem = session.perform(*parsed.command);
    ASSERT_FALSE(problem) << line << ": " << *problem;
}

const char* const header[] = {"TH1/TL1", "SMOD", "Quartz frequency"};

TEST(QuartzPage, TablesAndFrequenciesMatchExactArithmetic) {
    // The pairs 1017/1018 and 520833/520834 sit on either side of the 100 MHz limit. With reload 0
    // and SMOD 0, 1017 gives 99975168 Hz and is kept, while 1018 gives 100073472 Hz and is
    // dropped. With reload 255 and SMOD 1, 520833 gives 99999936 Hz, the last rate with any
    // candidate. The largest and smallest 32-bit values close the range.
    const std::int64_t rates[] = {
        1,      2,      3,       7,          255,    300,    1017,        1018,
        1200,   2400,   4800,    9600,       14400,  19200,  28800,       31250,
        38400,  57600,  62500,   76800,      115200, 230400, 250000,      520833,
        520834, 600000, 1000000, 2147483647, -1,     -9600,  -2147483647, -2147483648LL};
    // One session serves all rates, so each table must fully replace the one before it, including
    // when it shrinks from hundreds of rows to a single blank one.
    script::Session session;
    for (const std::int64_t rate : rates) {
        SCOPED_TRACE("rate " + std::to_string(rate));
        perform(session, scenario::typeLine("EditQuartzDesiredBaud", std::to_string(rate)));
        const auto state = session.takeState();
        const auto& controls = state["controls"];
        EXPECT_EQ(controls["EditQuartzMode0Freq"]["text"], megahertzText(12 * rate));
        EXPECT_EQ(controls["EditQuartzMode2SMOD0"]["text"], megahertzText(64 * rate));
        EXPECT_EQ(controls["EditQuartzMode2SMOD1"]["text"], megahertzText(32 * rate));
        EXPECT_EQ(state["faults"].size(), 0u);

        std::vector<Row> expected = candidateRows(rate);
        // Without a candidate the grid still keeps one data row, with three empty cells.
        if (expected.empty()) expected.push_back({"", "", ""});
        const auto& grid = controls["StringGridQuartzMode1"];
        // The count includes the header row. A mismatch ends the test here, because the loop below
        // indexes the cells up to the expected count.
        ASSERT_EQ(grid["rowCount"], expected.size() + 1);
        const auto& cells = grid["cells"];
        EXPECT_EQ(cells[0], nlohmann::ordered_json(Row{header[0], header[1], header[2]}));
        for (std::size_t row = 1; row <= expected.size(); ++row)
            ASSERT_EQ(cells[row], nlohmann::ordered_json(expected[row - 1])) << "row " << row;
    }
}

// The same figures as stated for the page, which also keeps the oracle above honest.
struct RateTable {
    const char* rate;
    const char* mode0;  // nullptr: not checked here
    const char* mode2Smod0;
    const char* mode2Smod1;
    // Counts the header row too: 82 stands for 81 candidates.
    int rowCount;
    // A sample of the table as grid row number and cells; data rows start at 1, since row 0 is the
    // header.
    std::vector<std::pair<int, Row>> rows;
};

// Has to stay above rateTables, which copies it while the namespace's variables are initialised in
// order of definition.
const Row blank{"", "", ""};

// The sampled rows surround the places where the pattern changes. At 9600 baud, row 54 is the last
// with SMOD 0, because reload 228 would need 384 * 9600 * 28 = 103219200 Hz. From row 55 on, each
// reload value therefore takes one row instead of two, which puts reload 206 on row 54 + 23 = 77.
const RateTable rateTables[] = {
    {"9600",
     "0.1152",
     "0.6144",
     "0.3072",
     82,
     {{1, {"255", "1", "1.8432 MHz"}},
      {2, {"255", "0", "3.6864 MHz"}},
      {3, {"254", "1", "3.6864 MHz"}},
      {4, {"254", "0", "7.3728 MHz"}},
      {53, {"229", "1", "49.7664 MHz"}},
      {54, {"229", "0", "99.5328 MHz"}},
      {55, {"228", "1", "51.6096 MHz"}},
      {77, {"206", "1", "92.16 MHz"}},
      {81, {"202", "1", "99.5328 MHz"}}}},
    {"19200",
     "0.2304",
     "1.2288",
     "0.6144",
     41,
     {{26, {"243", "0", "95.8464 MHz"}},
      {27, {"242", "1", "51.6096 MHz"}},
      {40, {"229", "1", "99.5328 MHz"}}}},
    {"115200",
     "1.3824",
     "7.3728",
     "3.6864",
     7,
     {{1, {"255", "1", "22.1184 MHz"}},
      {2, {"255", "0", "44.2368 MHz"}},
      {3, {"254", "1", "44.2368 MHz"}},
      {4, {"254", "0", "88.4736 MHz"}},
      {5, {"253", "1", "66.3552 MHz"}},
      {6, {"252", "1", "88.4736 MHz"}}}},
    {"1",
     "0.00001",
     nullptr,
     nullptr,
     513,
     {{1, {"255", "1", "0.00019 MHz"}}, {512, {"0", "0", "0.0983 MHz"}}}},
    {"1017", nullptr, nullptr, nullptr, 513, {{512, {"0", "0", "99.97517 MHz"}}}},
    // 0 / 0 would be 100.07 MHz.
    {"1018", nullptr, nullptr, nullptr, 512, {{511, {"0", "1", "50.03674 MHz"}}}},
    {"520833", nullptr, nullptr, nullptr, 2, {{1, {"255", "1", "99.99994 MHz"}}}},
    {"520834", nullptr, nullptr, nullptr, 2, {{1, blank}}},
    {"600000", "7.2", "38.4", "19.2", 2, {{1, blank}}},
    {"2147483647", "25769.80376", "137438.95341", "68719.4767", 2, {{1, blank}}},
    {"-9600", "-0.1152", "-0.6144", "-0.3072", 2, {{1, blank}}},
    // No desired rate.
    {"", "", "", "", 2, {{1, blank}}},
    {"0", "", "", "", 2, {{1, blank}}},
    {"abc", "", "", "", 2, {{1, blank}}},
};

// Gives a compact JSON array on one line, such as ["255","1","1.8432 MHz"], which an expect line
// takes as its value.
std::string rowJson(const Row& row) {
    return nlohmann::json(row).dump();
}

TEST(QuartzPage, StatedTables) {
    for (const RateTable& table : rateTables) {
        SCOPED_TRACE(std::string("rate \"") + table.rate + "\"");
        std::string script = scenario::typeLine("EditQuartzDesiredBaud", table.rate) + "state\n";
        // Only a null pointer skips the check. An empty string is a real expectation: the box must
        // be blank when there is no desired rate.
        if (table.mode0 != nullptr)
            script += scenario::expectText("EditQuartzMode0Freq", table.mode0);
        if (table.mode2Smod0 != nullptr)
            script += scenario::expectText("EditQuartzMode2SMOD0", table.mode2Smod0);
        if (table.mode2Smod1 != nullptr)
            script += scenario::expectText("EditQuartzMode2SMOD1", table.mode2Smod1);
        script += "expect StringGridQuartzMode1.rowCount " + std::to_string(table.rowCount) + "\n";
        script += "expect StringGridQuartzMode1.cells[0] " +
                  rowJson({header[0], header[1], header[2]}) + "\n";
        for (const auto& [row, cells] : table.rows)
            script += "expect StringGridQuartzMode1.cells[" + std::to_string(row) + "] " +
                      rowJson(cells) + "\n";
        expectScenarioPasses(script);
    }
}

TEST(QuartzPage, ChoosingAnyRowCopiesItsDigitsWithoutTheUnit) {
    for (const char* rate : {"9600", "115200", "1"}) {
        SCOPED_TRACE(std::string("rate ") + rate);
        script::Session session;
        perform(session, scenario::typeLine("EditQuartzDesiredBaud", rate));
        const auto table = session.takeState()["controls"]["StringGridQuartzMode1"];
        const int rowCount = table["rowCount"];
        const form::TForm1& form = session.form();
        for (int row = 1; row < rowCount; ++row) {
            perform(session, "cell StringGridQuartzMode1 2 " + std::to_string(row));
            std::string frequency = table["cells"][row][2];
            frequency.resize(frequency.size() - std::string_view(" MHz").size());
            ASSERT_EQ(form.EditQuartz.Text(), frequency) << "row " << row;
            ASSERT_EQ(form.StringGridQuartzMode1.Row(), row);
        }
    }
}

// The expected current cell, EditQuartz text and recorded calls after a single key from the start
// cell. A refused move leaves the cell at column 0, row 1, the text at 11.0592 and the calls
// empty.
struct StartMove {
    const char* key;
    int col;
    int row;
    const char* quartz;
    const char* calls;
};

// The current cell starts on column 0, row 1, which the page would refuse;
// only a move onto the frequency column is accepted.
const StartMove startMoves[] = {
    {"End", 2, 1, "1.8432", R"(["CalcParameters", "CalcBaudrate"])"},
    {"CtrlEnd", 2, 81, "99.5328", R"(["CalcParameters", "CalcBaudrate"])"},
    {"Down", 0, 1, "11.0592", "[]"},
    {"Right", 0, 1, "11.0592", "[]"},
    {"WheelDown", 0, 1, "11.0592", "[]"},
    {"PageDown", 0, 1, "11.0592", "[]"},
    {"Home", 0, 1, "11.0592", "[]"},
};

TEST(QuartzPage, KeysFromTheStartCell) {
    for (const StartMove& move : startMoves) {
        SCOPED_TRACE(move.key);
        // This first state takes up the start-up recalculations, so the calls checked after the
        // key are those of the key alone. No rate is typed: the expected frequencies are those of
        // the start-up table.
        std::string script = "state\n";
        script += "expect StringGridQuartzMode1.row 1\n";
        script += std::string("gridkey StringGridQuartzMode1 ") + move.key + "\nstate\n";
        script += "expect StringGridQuartzMode1.col " + std::to_string(move.col) + "\n";
        script += "expect StringGridQuartzMode1.row " + std::to_string(move.row) + "\n";
        script += scenario::expectText("EditQuartz", move.quartz);
        script += std::string("expect calls ") + move.calls + "\n";
        expectScenarioPasses(script);
    }
}

struct RateReading {
    const char* rate;
    int rowCount;        // the table follows the integer reading
    const char* row1;    // its first frequency
    const char* quartz;  // EditQuartz after choosing row 1; the copy follows the real reading
    const char* faults;
    const char* calls;
    int col;  // the current cell afterwards, on row 1 or still at the start
};

// In the first entry the table is built from 9600, giving 1.8432, but the copy uses 9600.5: 192 *
// 9600.5 = 1843296 Hz, which rounds to 1.8433 MHz. For $FF the integer reading is 255, and 192 *
// 255 = 48960 Hz is shown as 0.04896 MHz.
const RateReading rateReadings[] = {
    {"9600.5", 82, "1.8432 MHz", "1.8433", "[]", R"(["CalcParameters", "CalcBaudrate"])", 2},
    // A malformed text's integer reading carries no sign.
    {"-9600.5", 82, "1.8432 MHz", "-1.8433", "[]", R"(["CalcParameters", "CalcBaudrate"])", 2},
    // Hexadecimal for the integer reading, 0 for the real one: nothing is copied.
    {"$FF", 513, "0.04896 MHz", "11.0592", "[]", "[]", 2},
    // "INF" then reads as 0 for the other pages, which blank their results.
    {"1e9999", 513, "0.00019 MHz", "INF", "[]", R"(["CalcParameters", "CalcBaudrate"])", 2},
    // The real reading overflows: nothing is written and the cell is not taken.
    {"1e5000", 513, "0.00019 MHz", "11.0592", R"(["Gleitkommaüberlauf."])", "[]", 0},
};

TEST(QuartzPage, TheTwoReadingsOfTheRateText) {
    for (const RateReading& reading : rateReadings) {
        SCOPED_TRACE(std::string("rate \"") + reading.rate + "\"");
        // The first state shows the table before any choice; the second one, after the cell line,
        // shows what the choice did.
        std::string script = scenario::typeLine("EditQuartzDesiredBaud", reading.rate) + "state\n";
        script +=
            "expect StringGridQuartzMode1.rowCount " + std::to_string(reading.rowCount) + "\n";
        script +=
            "expect StringGridQuartzMode1.cells[1][2] \"" + std::string(reading.row1) + "\"\n";
        script += "cell StringGridQuartzMode1 2 1\nstate\n";
        script += scenario::expectText("EditQuartz", reading.quartz);
        // Written for every reading, because the overflow's fault report would fail the scenario
        // unless an expect line names it.
        script += std::string("expect faults ") + reading.faults + "\n";
        script += std::string("expect calls ") + reading.calls + "\n";
        script += "expect StringGridQuartzMode1.col " + std::to_string(reading.col) + "\n";
        script += "expect StringGridQuartzMode1.row 1\n";
        expectScenarioPasses(script);
    }
}

// Follows the 1e9999 reading past the copy: the recalculation runs, yet the result boxes must end
// up empty. With no expect faults line, a fault report on the way fails the scenario as well.
TEST(QuartzPage, InfiniteCopyLeavesTheOtherPagesBlank) {
    expectScenarioPasses(
        "type EditQuartzDesiredBaud \"1e9999\"\n"
        "cell StringGridQuartzMode1 2 1\n"
        "state\n"
        "expect EditQuartz.text \"INF\"\n"
        "expect EditParmMode0ReachedBaud.text \"\"\n"
        "expect EditParmMode2Deviation.text \"\"\n"
        "expect EditBaudBaudrate.text \"\"\n");
}

}  // namespace
