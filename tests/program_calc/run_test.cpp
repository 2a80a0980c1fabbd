// tavolin-calc as a whole, on its streams: bad input is one line on standard
// error and nothing on standard output, and the exit status tells a build
// whether the rate is within the tolerance.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "program_calc/app.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

Outcome run(std::initializer_list<std::string_view> arguments) {
    const std::vector<std::string_view> list(arguments);
    std::ostringstream out;
    std::ostringstream err;
    Outcome result;
    result.status = calc::runCalc(list, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

struct BadInput {
    std::string_view name;
    std::vector<std::string_view> arguments;
    // What the line must name: the argument and what it accepts.
    std::string_view mentions;
};

TEST(CalcRun, BadInputIsOneLineOnStandardErrorAndNothingElse) {
    const BadInput cases[] = {
        {"letters as quartz",
         {"rates", "abc"},
         "quartz \"abc\": expected a frequency above 0 in MHz"},
        {"zero quartz", {"rates", "0"}, "quartz \"0\": is 0"},
        {"negative quartz", {"reload", "-5", "9600"}, "quartz \"-5\""},
        {"overflowing quartz", {"rates", "1e400"}, "quartz \"1e400\": beyond the range"},
        {"empty quartz", {"rates", ""}, "quartz \"\": empty"},
        {"trailing junk", {"rates", "11.0592MHzz"}, "quartz \"11.0592MHzz\""},
        {"zero rate", {"reload", "12", "0"}, "rate \"0\": is 0; expected a whole number"},
        {"zero rate of crystals", {"crystals", "0"}, "rate \"0\""},
        {"fractional rate", {"crystals", "9600.5"}, "rate \"9600.5\""},
        {"unknown option", {"rates", "12", "--baud"}, "unknown option \"--baud\""},
        {"unknown command", {"baud", "12"}, "unknown command \"baud\""},
        {"a line break in an argument", {"rates", "12", "--c\nsv"}, "\"--c\\x0Asv\""},
        {"a quote in the quartz", {"rates", "1\"2"}, "quartz \"1\\\"2\""},
        {"no command", {}, "usage: tavolin-calc"},
        {"missing rate", {"reload", "12"}, "reload: expected reload QUARTZ RATE"},
        {"extra argument", {"rates", "12", "9600"}, "rates: expected rates QUARTZ"},
        {"option without value", {"rates", "12", "--clocks"}, "--clocks: expected 12|6|4|1"},
        {"bad clocking",
         {"rates", "12", "--clocks", "8"},
         "--clocks \"8\": expected 12, 6, 4 or 1"},
        {"bad timer", {"rates", "12", "--timer=3"}, "--timer \"3\": expected 1 or 2"},
        {"bad SMOD", {"rates", "12", "--smod", "2"}, "--smod \"2\": expected 0 or 1"},
        {"SMOD with Timer 2",
         {"rates", "12", "--timer", "2", "--smod", "1"},
         "Timer 2 has no SMOD"},
        {"negative tolerance", {"rates", "12", "--tolerance", "-1"}, "--tolerance \"-1\""},
        {"bad rate in list",
         {"rates", "12", "--rates", "9600,x"},
         "--rates \"9600,x\": rate \"x\""},
        {"unknown language",
         {"reload", "12", "9600", "--code", "asm"},
         "--code \"asm\": expected c"},
        {"code for a table", {"rates", "12", "--code", "c"}, "--code: for the command reload only"},
        {"header for crystals",
         {"crystals", "9600", "--header"},
         "--header: for the command reload"},
        {"two formats", {"rates", "12", "--csv", "--json"}, "one at most"},
        {"flag with value", {"rates", "12", "--csv=1"}, "--csv: takes no value"},
        {"rates list elsewhere",
         {"crystals", "9600", "--rates", "300"},
         "--rates: for the command rates"},
        // Faults of the arithmetic the window would report.
        {"reload beyond 64 bits", {"rates", "1e20"}, "quartz \"1e20\": a result that is no number"},
        {"overflow of the scaling", {"reload", "1e308", "9600"}, "quartz \"1e308\""},
    };
    for (const BadInput& bad : cases) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = calc::runCalc(bad.arguments, out, err);
        const std::string line = err.str();
        EXPECT_EQ(status, calc::kUsageError) << bad.name;
        EXPECT_EQ(out.str(), "") << bad.name;
        ASSERT_FALSE(line.empty()) << bad.name;
        EXPECT_EQ(line.find('\n'), line.size() - 1) << bad.name << ": " << line;
        EXPECT_EQ(line.rfind("tavolin-calc: ", 0), 0u) << bad.name << ": " << line;
        EXPECT_NE(line.find(bad.mentions), std::string::npos) << bad.name << ": " << line;
    }
}

TEST(CalcRun, ExitStatusSaysWhetherTheRatesAskedForAreWithinTheTolerance) {
    struct Case {
        std::string_view name;
        std::vector<std::string_view> arguments;
        int status;
    };
    const Case cases[] = {
        {"an exact rate", {"reload", "11.0592", "9600"}, 0},
        {"12 MHz misses 9600", {"reload", "12", "9600"}, 1},
        {"the tolerance widened", {"reload", "12", "9600", "--tolerance", "7"}, 0},
        {"the code of a missed rate", {"reload", "12", "9600", "--code", "c"}, 1},
        {"the standard rates, not all reached", {"rates", "11.0592"}, 1},
        {"a list all reached", {"rates", "11.0592", "--rates", "1200,9600,57600"}, 0},
        {"one of the list missed by both", {"rates", "11.0592", "--rates", "9600,921600"}, 1},
        {"SMOD 1 doubles the fastest rate", {"reload", "11.0592", "57600", "--smod", "0"}, 1},
        {"Timer 2 reaches 115200", {"reload", "11.0592", "115200", "--timer", "2"}, 0},
        {"X2 mode doubles Timer 1", {"reload", "11.0592", "115200", "--clocks", "6"}, 0},
        {"common crystals for 115200", {"crystals", "115200"}, 0},
        {"no common crystal within 0%", {"crystals", "921600", "--tolerance", "0"}, 1},
        // Without --timer, a rate counts as reached when either generator reaches it.
        {"Timer 2 reaches what Timer 1 misses", {"rates", "11.0592", "--rates", "9600,115200"}, 0},
        {"Timer 1 alone misses 115200",
         {"rates", "11.0592", "--rates", "9600,115200", "--timer", "1"},
         1},
        {"neither reaches 9600 at 12 MHz within 0.1%",
         {"rates", "12", "--rates", "9600", "--tolerance", "0.1"},
         1},
        {"a common crystal for 230400 with Timer 2 only", {"crystals", "230400"}, 0},
        {"none for 230400 with Timer 1", {"crystals", "230400", "--timer", "1"}, 1},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(calc::runCalc(c.arguments, out, err), c.status) << c.name << ": " << err.str();
        EXPECT_EQ(err.str(), "") << c.name;
        EXPECT_FALSE(out.str().empty()) << c.name;
    }
}

// What a table must hold and must not: each generator's row, and the form of
// one generator where --timer names it.
TEST(CalcRun, TablesShowBothGeneratorsUnlessTheTimerIsNamed) {
    struct Case {
        std::string_view name;
        std::vector<std::string_view> arguments;
        std::vector<std::string_view> holds;
        std::vector<std::string_view> lacks;
    };
    const Case cases[] = {
        {"rates: a row per generator, Timer 1 with its best SMOD",
         {"rates", "12", "--rates", "300,9600,921600"},
         {"Quartz 12 MHz, 12 clocks, Timer 1 and Timer 2, tolerance 2.00%\n\n"
          "Baud rate  Timer  SMOD  Reload  Hex     Reached  Deviation  Within         Nearest\n"
          "      300      1     0     152  0x98        300      0.16%  yes               same\n"
          "      300      2     -   64286  0xFB1E      300      0.00%  yes               same\n"
          "     9600      1     1     249  0xF9      8,929      6.99%  no                same\n"
          "     9600      2     -   65497  0xFFD9    9,615      0.16%  yes               same\n"
          "   921600      1     1     255  0xFF     62,500     93.22%  not reachable     same\n"
          "   921600      2     -   65535  0xFFFF  375,000     59.31%  not reachable     same\n"},
         {}},
        {"rates with --timer 1: one generator, its register named",
         {"rates", "12", "--rates", "300,921600", "--timer", "1"},
         {"Timer 1, tolerance", "Baud rate  SMOD  TH1  Hex ",
          "   921600     1  255  0xFF   62,500     93.22%  not reachable"},
         {"Timer 2", "65535"}},
        {"rates with --timer 2",
         {"rates", "12", "--rates", "9600", "--timer", "2"},
         {"Baud rate  RCAP2  Hex     Reached", "9600  65497  0xFFD9"},
         {"SMOD", "Timer 1"}},
        {"--smod narrows Timer 1 and leaves Timer 2 shown",
         {"rates", "11.0592", "--rates", "9600", "--smod", "1", "--csv"},
         {"rate,timer,smod,reload,reload_hex,reached_rate,deviation_percent,within_tolerance,"
          "nearest_reload,reachable\n"
          "9600,1,1,250,0xFA,9600,0,yes,250,yes\n"
          "9600,2,,65500,0xFFDC,9600,0,yes,65500,yes\n"},
         {}},
        {"CSV of one generator: no timer column, reachable last",
         {"rates", "11.0592", "--rates", "115200", "--timer", "1", "--csv"},
         {"rate,smod,reload,", "115200,1,255,0xFF,57600,50,no,255,no\n"},
         {"timer"}},
        {"crystals: the common crystals of both generators, a limit within the tolerance",
         {"crystals", "115200"},
         {"Timer 1 and Timer 2", "Modes 1 and 3, Timer 1, up to 100 MHz:",
          "     11.0592      2     -   65533  0xFFFD  115,200      0.00%  yes ",
          "      22.118      1     1     255  0xFF    115,198      0.00%  yes, at the limit "},
         {}},
        {"crystals with --timer 1",
         {"crystals", "115200", "--timer", "1"},
         {"Quartz (MHz)  SMOD  TH1  Hex "},
         {"11.0592", "RCAP2"}},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        calc::runCalc(c.arguments, out, err);
        const std::string text = out.str();
        EXPECT_EQ(err.str(), "") << c.name;
        for (const std::string_view part : c.holds) {
            EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << part << "\n" << text;
        }
        for (const std::string_view part : c.lacks) {
            EXPECT_EQ(text.find(part), std::string::npos) << c.name << ": " << part << "\n" << text;
        }
    }
}

// The rows of the JSON stay one advice per rate, as with one generator: that
// of least deviation, with each generator's own beside it.
TEST(CalcRun, JsonRowsStayOneAdvicePerRateWithEachGeneratorsBeside) {
    const Outcome both = run({"rates", "11.0592", "--rates", "2400,115200", "--json"});
    EXPECT_NE(both.out.find("\"timer\": null,"), std::string::npos) << both.out;
    // Equal deviations: Timer 1's row.
    EXPECT_NE(
        both.out.find("{\"rate\": 2400, \"timer\": 1, \"smod\": 0, \"best\": {\"reload\": 244"),
        std::string::npos)
        << both.out;
    EXPECT_NE(
        both.out.find("{\"rate\": 115200, \"timer\": 2, \"smod\": null, \"best\": {\"reload\": "
                      "65533"),
        std::string::npos)
        << both.out;
    EXPECT_NE(
        both.out.find("\"within_tolerance\": true, \"generators\": [{\"timer\": 1, \"smod\": 1, "
                      "\"best\": {\"reload\": 255"),
        std::string::npos)
        << both.out;
    EXPECT_NE(both.out.find("\"reachable\": false, \"within_tolerance\": false}, {\"timer\": 2,"),
              std::string::npos)
        << both.out;
    const Outcome one =
        run({"rates", "11.0592", "--rates", "2400,115200", "--json", "--timer", "1"});
    EXPECT_NE(one.out.find("\"timer\": 1,"), std::string::npos) << one.out;
    EXPECT_EQ(one.out.find("generators"), std::string::npos) << one.out;
    EXPECT_EQ(one.status, 1);
}

TEST(CalcRun, HelpAndVersionAnswerWhateverElseTheLineHolds) {
    const Outcome version = run({"rates", "abc", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tavolin-calc " TAVOLIN_PROJECT_VERSION "\n");
    const Outcome help = run({"--help", "--bogus"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: tavolin-calc"), std::string::npos);
    EXPECT_EQ(help.err, "");
}

TEST(CalcRun, OptionsTakeTheirValueEitherWayAndStandAnywhere) {
    const Outcome spaced = run({"--timer", "2", "reload", "11.0592", "--clocks", "6", "9600"});
    const Outcome joined = run({"reload", "--clocks=6", "11.0592", "9600", "--timer=2"});
    EXPECT_EQ(spaced.status, 0);
    EXPECT_EQ(spaced.out, joined.out);
    EXPECT_NE(spaced.out.find("6 clocks, Timer 2"), std::string::npos) << spaced.out;
}

// Best and nearest differ at 3 MHz and 250 baud with SMOD 1: 193 reaches
// 248.02 baud (0.79%), the nearest integer to the exact 193.5, 194, 252.02 (0.81%).
TEST(CalcRun, SaysWhereTheNearestReloadValueIsNotTheBest) {
    const Outcome differs = run({"reload", "3", "250", "--smod", "1"});
    EXPECT_NE(differs.out.find("Timer 1, SMOD 1: TH1 193 (0xC1)"), std::string::npos)
        << differs.out;
    EXPECT_NE(differs.out.find("The integer nearest the exact reload value (the window's Calculate "
                               "parameters): TH1 194 (0xC2)"),
              std::string::npos)
        << differs.out;
    const Outcome same = run({"reload", "11.0592", "9600"});
    EXPECT_EQ(same.out.find("nearest"), std::string::npos) << same.out;
}

// The file of --output is for a build: written only when the answer is
// within the tolerance, and otherwise left as it was while the answer goes
// to the build's log.
TEST(CalcRun, OutputFileIsWrittenOnlyWithinTheTolerance) {
    const std::string path = ::testing::TempDir() + "calc_run_output.h";
    std::remove(path.c_str());
    const Outcome within = run({"reload", "11.0592", "9600", "--header", "-o", path});
    EXPECT_EQ(within.status, 0);
    EXPECT_EQ(within.out, "");
    std::ifstream written(path, std::ios::binary);
    const std::string header{std::istreambuf_iterator<char>(written), {}};
    written.close();
    EXPECT_NE(header.find("#define TAVOLIN_UART_RELOAD 0xFDU\n"), std::string::npos) << header;

    const Outcome missed = run({"reload", "12", "9600", "--header", "--output", path});
    EXPECT_EQ(missed.status, 1);
    EXPECT_NE(missed.out.find("#define TAVOLIN_UART_WITHIN_TOLERANCE 0\n"), std::string::npos);
    std::ifstream kept(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), header);
    kept.close();
    std::remove(path.c_str());

    const Outcome unwritable =
        run({"reload", "11.0592", "9600", "-o", ::testing::TempDir() + "no/such/dir/x"});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_EQ(unwritable.out, "");
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos);
}

}  // namespace
