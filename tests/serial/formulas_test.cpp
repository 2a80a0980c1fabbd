// The library's formulas against values worked out by hand, the clockings,
// and faults as values.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "numbers/patterns.h"
#include "serial/calculator.h"
#include "serial/display_patterns.h"

namespace {

using namespace serial;

std::string rateText(double rate) {
    return numbers::formatFloat(serial::pattern::Grouped6, numbers::Extended(rate));
}
std::string percentText(double deviation) {
    return numbers::formatFloat(serial::pattern::Percent, numbers::Extended(deviation)) + "%";
}

constexpr GeneratorSetting timer1Smod0{Generator::Timer1, 0};
constexpr GeneratorSetting timer1Smod1{Generator::Timer1, 1};
constexpr GeneratorSetting timer2{Generator::Timer2, 0};

struct AdviceCase {
    const char* what;
    double quartzHz;
    std::int32_t desired;
    GeneratorSetting setting;
    Clocking clocking;
    std::int64_t best;
    const char* rate;
    const char* deviation;
    std::int64_t nearest;
    bool reachable;
    bool withinTolerance;
};

// Worked out from rate = 2^SMOD f / (32 clocks (256 - TH1)) and
// rate = f / (32 (65536 - RCAP2)), or 16 in X2 mode.
const AdviceCase adviceCases[] = {
    {"11.0592 MHz, 9600: TH1 0xFD exactly", 11059200, 9600, timer1Smod0, Clocking::Classic, 0xFD,
     "9,600", "0.00%", 0xFD, true, true},
    {"SMOD 1 doubles the rate of the same TH1", 11059200, 19200, timer1Smod1, Clocking::Classic,
     0xFD, "19,200", "0.00%", 0xFD, true, true},
    {"12 MHz, 9600: the nearest TH1 is 8.5 % off", 12000000, 9600, timer1Smod0, Clocking::Classic,
     253, "10,417", "8.51%", 253, true, false},
    {"12 MHz, 2400: 13 counts", 12000000, 2400, timer1Smod0, Clocking::Classic, 243, "2,404",
     "0.16%", 243, true, true},
    {"Timer 2 at 12 MHz, 9600: RCAP2 0xFFD9", 12000000, 9600, timer2, Clocking::Classic, 0xFFD9,
     "9,615", "0.16%", 0xFFD9, true, true},
    {"Timer 2 at 11.0592 MHz, 9600: RCAP2 0xFFDC exactly", 11059200, 9600, timer2,
     Clocking::Classic, 0xFFDC, "9,600", "0.00%", 0xFFDC, true, true},
    {"X2 halves Timer 1's divisor: 6 counts for 9600", 11059200, 9600, timer1Smod0, Clocking::X2,
     250, "9,600", "0.00%", 250, true, true},
    {"X2 halves Timer 2's divisor: 72 counts", 11059200, 9600, timer2, Clocking::X2, 65464, "9,600",
     "0.00%", 65464, true, true},
    {"4 clocks: 9 counts for 9600", 11059200, 9600, timer1Smod0, Clocking::FourClock, 247, "9,600",
     "0.00%", 247, true, true},
    {"single cycle: 36 counts for 9600", 11059200, 9600, timer1Smod0, Clocking::SingleCycle, 220,
     "9,600", "0.00%", 220, true, true},
    // 28800 / 20571 = 1.40003 counts: one count is 40 % off, two 30 %.
    {"the nearest value is not the best", 11059200, 20571, timer1Smod0, Clocking::Classic, 254,
     "14,400", "30.00%", 255, true, false},
    // 4/3 counts: one and two counts are both 33.33 % off.
    {"equal deviations: the higher reload value", 11059200, 21600, timer1Smod0, Clocking::Classic,
     255, "28,800", "33.33%", 255, true, false},
    {"slower than reload 0: not reachable", 100000000, 300, timer1Smod0, Clocking::Classic, 0,
     "1,017", "239.08%", 0, false, false},
    {"faster than TH1 255: not reachable", 11059200, 921600, timer1Smod1, Clocking::Classic, 255,
     "57,600", "93.75%", 255, false, false},
    {"the fastest rate of Timer 2 is reachable", 11059200, 345600, timer2, Clocking::Classic, 65535,
     "345,600", "0.00%", 65535, true, true},
    {"beyond the fastest rate of Timer 2", 11059200, 460800, timer2, Clocking::Classic, 65535,
     "345,600", "25.00%", 65535, false, false},
    // 0.45 % above the desired rate with reload 0, though the exact value is below 0.
    {"within tolerance but not reachable", 11059200, 112, timer1Smod0, Clocking::Classic, 0, "113",
     "0.45%", 0, false, true},
};

TEST(SerialAdvice, HandCheckedCases) {
    for (const AdviceCase& c : adviceCases) {
        SCOPED_TRACE(c.what);
        const Outcome<ReloadAdvice> advice =
            adviseReload(c.quartzHz, c.desired, c.setting, c.clocking);
        ASSERT_TRUE(advice.ok());
        EXPECT_EQ(advice->best.reload, c.best);
        EXPECT_EQ(rateText(advice->best.reachedRate), c.rate);
        EXPECT_EQ(percentText(advice->best.deviationPercent), c.deviation);
        EXPECT_EQ(advice->nearest.reload, c.nearest);
        EXPECT_EQ(advice->differs(), c.best != c.nearest);
        EXPECT_EQ(advice->reachable, c.reachable);
        EXPECT_EQ(advice->withinTolerance, c.withinTolerance);
    }
}

TEST(SerialAdvice, ToleranceIsInclusiveAndTheCallersToChoose) {
    // 12 MHz, 9600 with Timer 1: 8.506 % off.
    EXPECT_FALSE(
        adviseReload(12000000, 9600, timer1Smod0, Clocking::Classic, 8.5)->withinTolerance);
    EXPECT_TRUE(adviseReload(12000000, 9600, timer1Smod0, Clocking::Classic, 8.6)->withinTolerance);
    const double exact = adviseReload(11059200, 9600, timer1Smod0)->best.deviationPercent;
    EXPECT_TRUE(
        adviseReload(11059200, 9600, timer1Smod0, Clocking::Classic, exact)->withinTolerance);
}

struct RateCase {
    const char* what;
    SerialMode mode;
    GeneratorSetting setting;
    std::int64_t reload;
    Clocking clocking;
    double rate;
};

// At 12 MHz: each clocking's divisors of each mode.
const RateCase rateCases[] = {
    {"mode 0: f / 12", SerialMode::Mode0, timer1Smod0, 0, Clocking::Classic, 1000000},
    {"mode 0 in X2 mode: f / 6", SerialMode::Mode0, timer1Smod0, 0, Clocking::X2, 2000000},
    {"mode 0 with 4 clocks keeps f / 12", SerialMode::Mode0, timer1Smod0, 0, Clocking::FourClock,
     1000000},
    {"mode 0 single-cycle keeps f / 12", SerialMode::Mode0, timer1Smod0, 0, Clocking::SingleCycle,
     1000000},
    {"mode 2: f / 64", SerialMode::Mode2, timer1Smod0, 0, Clocking::Classic, 187500},
    {"mode 2, SMOD 1: f / 32", SerialMode::Mode2, timer1Smod1, 0, Clocking::Classic, 375000},
    {"mode 2 in X2 mode: f / 32", SerialMode::Mode2, timer1Smod0, 0, Clocking::X2, 375000},
    {"mode 2 in X2 mode, SMOD 1: f / 16", SerialMode::Mode2, timer1Smod1, 0, Clocking::X2, 750000},
    {"mode 2 with 4 clocks keeps f / 64", SerialMode::Mode2, timer1Smod0, 0, Clocking::FourClock,
     187500},
    {"mode 1, TH1 250: f / (384 x 6)", SerialMode::Mode1, timer1Smod0, 250, Clocking::Classic,
     12000000.0 / 2304},
    {"mode 3 is mode 1's rate", SerialMode::Mode3, timer1Smod1, 250, Clocking::Classic,
     12000000.0 / 1152},
    {"Timer 1 with 4 clocks: f / (128 x 6)", SerialMode::Mode1, timer1Smod0, 250,
     Clocking::FourClock, 12000000.0 / 768},
    {"Timer 1 single-cycle: f / (32 x 6)", SerialMode::Mode1, timer1Smod0, 250,
     Clocking::SingleCycle, 62500},
    {"TH1 beyond 255 is limited to 255", SerialMode::Mode1, timer1Smod0, 300, Clocking::Classic,
     31250},
    {"Timer 2, RCAP2 65497: f / (32 x 39)", SerialMode::Mode1, timer2, 65497, Clocking::Classic,
     12000000.0 / 1248},
    {"Timer 2 ignores SMOD",
     SerialMode::Mode1,
     {Generator::Timer2, 1},
     65497,
     Clocking::Classic,
     12000000.0 / 1248},
    {"Timer 2 in X2 mode: f / (16 x 39)", SerialMode::Mode1, timer2, 65497, Clocking::X2,
     12000000.0 / 624},
    {"Timer 2 with 4 clocks keeps 32", SerialMode::Mode1, timer2, 65497, Clocking::FourClock,
     12000000.0 / 1248},
    {"RCAP2 below 0 is limited to 0", SerialMode::Mode1, timer2, -1, Clocking::Classic,
     12000000.0 / (32.0 * 65536)},
};

TEST(SerialRates, EachClockingOfEachMode) {
    for (const RateCase& c : rateCases) {
        SCOPED_TRACE(c.what);
        const RateQuery query{c.mode, c.setting, c.reload, c.clocking};
        const Outcome<double> rate = baudRate(12000000, query);
        ASSERT_TRUE(rate.ok());
        // The divisions by hand are rounded too: equal to a part in 10^15.
        EXPECT_NEAR(*rate, c.rate, c.rate * 1e-15);
    }
}

TEST(SerialRates, QuartzTextIsReadAsTheWindowReadsIt) {
    EXPECT_EQ(*quartzHzFromText("11.0592"), 11059200);
    EXPECT_EQ(*quartzHzFromText("11,0592"), 11000000);
    EXPECT_EQ(*quartzHzFromText(""), 0);
    EXPECT_EQ(quartzHzFromText("1e400").fault(), numbers::FaultKind::Overflow);
    // Within the double range in MHz, beyond it in Hz.
    EXPECT_EQ(quartzHzFromText("1e303").fault(), numbers::FaultKind::Overflow);
}

TEST(SerialTable, StandardRatesForOneQuartz) {
    const std::vector<RateRow> table = rateTable(11059200);
    ASSERT_EQ(table.size(), kStandardRates.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].rate);
        EXPECT_EQ(table[i].rate, kStandardRates[i]);
        ASSERT_EQ(table[i].advice.size(), kGeneratorSettings.size());
        for (std::size_t k = 0; k < kGeneratorSettings.size(); ++k) {
            ASSERT_TRUE(table[i].advice[k].ok());
            EXPECT_EQ(table[i].advice[k]->setting, kGeneratorSettings[k]);
        }
    }
    // 9600: TH1 0xFD with SMOD 0, 0xFA with SMOD 1, RCAP2 0xFFDC.
    const RateRow& row9600 = table[5];
    EXPECT_EQ(row9600.advice[0]->best.reload, 0xFD);
    EXPECT_EQ(row9600.advice[1]->best.reload, 0xFA);
    EXPECT_EQ(row9600.advice[2]->best.reload, 0xFFDC);
    // 115200 is beyond Timer 1's range, within Timer 2's; 921600 beyond both.
    EXPECT_FALSE(table[11].advice[0]->reachable);
    EXPECT_FALSE(table[11].advice[1]->reachable);
    EXPECT_TRUE(table[11].advice[2]->reachable);
    for (const Outcome<ReloadAdvice>& advice : table.back().advice)
        EXPECT_FALSE(advice->reachable);
}

TEST(SerialTable, TheCallersRatesAndTolerance) {
    const std::int32_t rates[] = {9600, 0};
    const std::vector<RateRow> table = rateTable(12000000, Clocking::X2, rates, 0.1);
    ASSERT_EQ(table.size(), 2u);
    // In X2 mode 12 MHz is 6.51 counts of Timer 1 for 9600: 7 counts are 7 % off.
    EXPECT_EQ(table[0].advice[0]->best.reload, 249);
    EXPECT_FALSE(table[0].advice[0]->withinTolerance);
    // A rate of 0 has no reload value: the page's invalid operation, per entry.
    for (const Outcome<ReloadAdvice>& advice : table[1].advice)
        EXPECT_EQ(advice.fault(), numbers::FaultKind::InvalidOperation);
}

TEST(SerialCommonQuartz, ValuesThatReachARate) {
    const Outcome<std::vector<QuartzMatch>> matches =
        commonQuartzFor(115200, Clocking::Classic, 0.01);
    ASSERT_TRUE(matches.ok());
    // Timer 2 reaches 115200 exactly from every multiple of 3.6864 MHz;
    // 3.686411 and 22.118 are a little off, and 22.118 is near 192 x 115200
    // for Timer 1 with SMOD 1.
    std::vector<std::string> found;
    for (const QuartzMatch& m : *matches) {
        EXPECT_EQ(m.quartzHz, *quartzHzFromText(m.megahertzText));
        found.push_back(
            std::string(m.megahertzText) +
            (m.advice.setting.generator == Generator::Timer2 ? " Timer 2 " : " Timer 1 ") +
            std::to_string(m.advice.best.reload));
    }
    EXPECT_EQ(found, (std::vector<std::string>{"3.686411 Timer 2 65535", "7.3728 Timer 2 65534",
                                               "11.0592 Timer 2 65533", "18.432 Timer 2 65531",
                                               "22.118 Timer 1 255", "22.118 Timer 2 65530"}));
    EXPECT_EQ(commonQuartzFor(0).fault(), numbers::FaultKind::InvalidOperation);
}

}  // namespace
