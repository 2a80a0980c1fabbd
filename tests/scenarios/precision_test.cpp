// The window shows the same on a thread whose x87 unit rounds to 53 bits, as
// a Windows thread made by CreateThread starts, with nothing setting the
// precision back: the program computes in Extended's integer arithmetic, not
// on the x87, and a view may run it on a thread of its own making.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "tests/support/reduced_precision_thread.h"
#include "tools/tavolin_script_run.h"

namespace {

// Every page with inputs whose results need the last bits of the extended
// significand: many digits, deviations, the 512 quartz candidates.
constexpr const char* kScript = R"(state
page TabSheet1
type EditQuartz "11.0592"
type EditBaudTLTH "253"
state
click CheckBoxBaudSMOD
click RadioButtonBaudMode2
type EditQuartz "24.576"
state
page TabSheet2
type EditDesiredBaud "115200"
click CheckBoxParmMode1SMOD
state
type EditDesiredBaud "9599.9999999999"
state
page TabSheetCalcQuartz
type EditQuartzDesiredBaud "1"
state
type EditQuartzDesiredBaud "1234.56789"
cell StringGridQuartzMode1 2 7
state
)";

std::string run() {
    std::istringstream in(kScript);
    std::ostringstream out;
    std::ostringstream err;
    const int status = script::runScript(in, out, err, "precision");
    EXPECT_EQ(status, script::scriptOk) << err.str();
    return out.str();
}

TEST(Precision, AThreadAt53BitsShowsWhatTheMainThreadShows) {
    if (!testing_support::kHasX87) GTEST_SKIP() << "no x87 unit";
    const std::string expected = run();
    std::string onThread;
    testing_support::runAt53Bits([&onThread] { onThread = run(); });
    // The states are long: show where they part.
    const auto [at, unused] =
        std::mismatch(expected.begin(), expected.end(), onThread.begin(), onThread.end());
    const auto from = static_cast<std::size_t>(at - expected.begin());
    EXPECT_TRUE(onThread == expected)
        << "from byte " << from << ":\n  main thread: " << expected.substr(from, 60)
        << "\n  at 53 bits:  " << onThread.substr(from, 60);
}

}  // namespace
