// The scenario checker must fail on every wrong expectation, or the
// scenario files prove nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenarios/scenario.h"

namespace {

// Feeds small scripts to scenario::run and compares the complete list of failures it returns, so
// that a check which wrongly passes is noticed. A scenario mixes driver lines with expect lines,
// and each expect line looks at the latest state line before it. The cases cover wrong values, bad
// selectors, script errors and fault reports that nobody asked for.
struct Check {
    const char* script;
    std::vector<std::string> failures;
};

// An empty failure list means that the scenario passed.
TEST(ScenarioHarness, ReportsEachFailedCheckWithItsLine) {
    // Selectors count from zero, row before column: cells[1][2] is the first row under the header,
    // third column. The types must match as well, so false is not "false". A scenario without any
    // expect line fails, because it would otherwise pass without proving anything.
    const Check checks[] = {
        {"state\n"
         "expect EditQuartz.text \"11.0592\"\n"
         "expect EditQuartz {\"text\": \"11.0592\", \"enabled\": false}\n"
         "expect StringGridQuartzMode1.cells[1][2] \"1.8432 MHz\"\n"
         "expect calls [\"CalcParameters\", \"CalcBaudrate\", \"CalcQuartz\"]\n",
         {}},
        {"state\nexpect EditQuartz.text \"12\"\n",
         {"line 2: EditQuartz.text is \"11.0592\", expected \"12\""}},
        {"state\nexpect EditQuartz.enabled \"false\"\n",
         {"line 2: EditQuartz.enabled is false, expected \"false\""}},
        {"state\nexpect StringGridQuartzMode1.cells[82] []\n",
         {"line 2: the state has no StringGridQuartzMode1.cells[82]"}},
        {"state\nexpect EditQuartz.checked true\n",
         {"line 2: the state has no EditQuartz.checked"}},
        {"state\nexpect Nobody.text \"\"\n", {"line 2: the state has no Nobody.text"}},
        {"state\nexpect EditQuartz.text 12 MHz\n",
         {"line 2: the expected value of EditQuartz.text is not JSON"}},
        {"state\nexpect EditQuartz..text \"\"\n", {"line 2: bad selector EditQuartz..text"}},
        {"state\nexpect cells[x] 1\n", {"line 2: bad selector cells[x]"}},
        {"expect calls []\nstate\n", {"line 1: expect before the first state line"}},
        {"state\n", {"the scenario checks nothing: it has no expect line"}},
        // Later checks still run after a failed one.
        {"state\nexpect EditQuartz.text \"1\"\nexpect EditQuartz.text \"2\"\n",
         {"line 2: EditQuartz.text is \"11.0592\", expected \"1\"",
          "line 3: EditQuartz.text is \"11.0592\", expected \"2\""}},
        // A script error ends the scenario at its line.
        {"type EditQuartz \"1\"\nstate\nexpect calls []\n",
         {"line 1: type EditQuartz refused: EditQuartz is disabled"}},
        {"bogus\n", {"line 1: unknown command \"bogus\""}},
    };
    for (const Check& check : checks) {
        SCOPED_TRACE(check.script);
        // Compares the whole list, so a surplus or misplaced failure is caught as well.
        EXPECT_EQ(scenario::run(check.script).failures, check.failures);
    }
}

// Faults fail a scenario even if its other checks hold, unless an expect faults line deals with
// them.
TEST(ScenarioHarness, AFaultReportMustBeExpected) {
    const std::string faulting =
        "type EditQuartzDesiredBaud \"1e5000\"\n"
        "cell StringGridQuartzMode1 2 1\n"
        "state\n";
    // The failure carries the number of the state line that showed the fault, not of the expect
    // line.
    EXPECT_EQ(scenario::run(faulting + "expect EditQuartz.text \"11.0592\"\n").failures,
              std::vector<std::string>{"line 3: unexpected fault reports [\"Gleitkommaüberlauf.\"] "
                                       "(name them with expect faults)"});
    EXPECT_EQ(scenario::run(faulting + "expect faults [\"Gleitkommaüberlauf.\"]\n").failures,
              std::vector<std::string>{});
    // Naming faults with the wrong value gives just the ordinary mismatch, without the
    // unexpected-fault report on top.
    EXPECT_EQ(scenario::run(faulting + "expect faults []\n").failures,
              std::vector<std::string>{"line 4: faults is [\"Gleitkommaüberlauf.\"], expected []"});
}

TEST(ScenarioHarness, ComparesTextsAsTheDriverPrintsThem) {
    // A byte that is not UTF-8 reaches the state line as U+FFFD.
    EXPECT_EQ(scenario::run("page TabSheet2\n"
                            "type EditDesiredBaud \"\\xFC\"\n"
                            "state\n"
                            "expect EditDesiredBaud.text \"\\uFFFD\"\n")
                  .failures,
              std::vector<std::string>{});
}

}  // namespace
