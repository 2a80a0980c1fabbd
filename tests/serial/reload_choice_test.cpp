// The reload value recommended is the best of the whole register, and no
// input makes a front-end function throw.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "numbers/faults.h"
#include "serial/calculator.h"

namespace {

using namespace serial;

constexpr Clocking allClockings[] = {Clocking::Classic, Clocking::X2, Clocking::FourClock,
                                     Clocking::SingleCycle};

// Every reload value of the register against the advice: none has a smaller
// deviation, none of the same deviation is higher, and the best one's figures
// are its own.
void expectBestOfAll(double quartzHz, std::int32_t desired, GeneratorSetting setting,
                     Clocking clocking) {
    SCOPED_TRACE(std::to_string(quartzHz) + " Hz, " + std::to_string(desired) + " baud, " +
                 (setting.generator == Generator::Timer1 ? "Timer 1, SMOD " : "Timer 2, SMOD ") +
                 std::to_string(setting.smod) + ", " + std::to_string(clocksPerTick(clocking)) +
                 " clocks");
    const Outcome<ReloadAdvice> advice = adviseReload(quartzHz, desired, setting, clocking);
    ASSERT_TRUE(advice.ok());
    const ReloadChoice& best = advice->best;
    const double bestDeviation = std::fabs(best.deviationPercent);
    const numbers::Extended quartz(quartzHz);
    for (std::int64_t reload = 0; reload < reloadRange(setting.generator); ++reload) {
        const double reached = numbers::toDouble(
            generatorRate(setting.generator, quartz, reload, setting.smod, clocking));
        const double deviation = std::fabs(deviationPercent(reached, desired));
        if (reload == best.reload) {
            ASSERT_EQ(reached, best.reachedRate);
            ASSERT_EQ(deviation, bestDeviation);
        } else {
            ASSERT_TRUE(deviation > bestDeviation ||
                        (deviation == bestDeviation && reload < best.reload))
                << "reload " << reload << " reaches " << reached << ", " << deviation
                << " % off; the advice is " << best.reload << ", " << bestDeviation << " % off";
        }
    }
}

// A quartz as a user types it: up to 99 MHz with up to six decimals.
double randomQuartzHz(std::mt19937& random) {
    const std::string text =
        std::to_string(random() % 100) + "." + std::to_string(random() % 1000000);
    return *quartzHzFromText(text);
}

// Rates from 1 to about 2 million baud, each order of magnitude alike.
std::int32_t randomRate(std::mt19937& random) {
    const unsigned bits = 1 + random() % 21;
    return static_cast<std::int32_t>(1 + random() % (1u << bits));
}

// Rates where two neighbouring counts of the timer are about equally far off:
// f / (divisor x m) with m = a + a / (2a + 1), where one count too few and one
// too many give the same deviation.
std::int32_t crossoverRate(double quartzHz, int divisor, int a) {
    const double counts = a + static_cast<double>(a) / (2 * a + 1);
    return static_cast<std::int32_t>(std::lround(quartzHz / (divisor * counts)));
}

TEST(SerialBestReload, Timer1IsTheBestOfAllReloadValues) {
    std::mt19937 random(25);
    for (int i = 0; i < 60; ++i) {
        const double quartzHz = randomQuartzHz(random);
        for (const Clocking clocking : allClockings) {
            for (const int smod : {0, 1}) {
                const GeneratorSetting setting{Generator::Timer1, smod};
                expectBestOfAll(quartzHz, randomRate(random), setting, clocking);
                const int divisor = timer1Divisor(clocking) / (smod + 1);
                for (int a = 1; a <= 4; ++a) {
                    const std::int32_t rate = crossoverRate(quartzHz, divisor, a);
                    if (rate > 0) expectBestOfAll(quartzHz, rate, setting, clocking);
                }
            }
        }
    }
}

TEST(SerialBestReload, Timer2IsTheBestOfAllReloadValues) {
    std::mt19937 random(2);
    for (int i = 0; i < 6; ++i) {
        const double quartzHz = randomQuartzHz(random);
        for (const Clocking clocking : {Clocking::Classic, Clocking::X2}) {
            const GeneratorSetting setting{Generator::Timer2, 0};
            expectBestOfAll(quartzHz, randomRate(random), setting, clocking);
            expectBestOfAll(quartzHz, crossoverRate(quartzHz, timer2Divisor(clocking), 1 + i % 3),
                            setting, clocking);
        }
    }
}

// Where the reached rate does not grow with the reload value, every value is tried.
TEST(SerialBestReload, NoQuartzANegativeQuartzOrRate) {
    for (const GeneratorSetting setting :
         {GeneratorSetting{Generator::Timer1, 1}, GeneratorSetting{Generator::Timer2, 0}}) {
        expectBestOfAll(0, 9600, setting, Clocking::Classic);
        expectBestOfAll(-12000000, 9600, setting, Clocking::Classic);
        expectBestOfAll(12000000, -9600, setting, Clocking::Classic);
    }
    // Every rate is 0, every deviation 100 %: the highest value.
    EXPECT_EQ(adviseReload(0, 9600, {Generator::Timer2, 0})->best.reload, 65535);
}

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double largest = std::numeric_limits<double>::max();
constexpr double quietNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t mostNegative = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t mostPositive = std::numeric_limits<std::int32_t>::max();

struct FaultCase {
    const char* what;
    double quartzHz;
    std::int32_t desired;
};

// The parameters page reports these as an invalid operation: the exact reload
// value has no nearest integer.
const FaultCase invalidOperations[] = {
    {"an infinite quartz", infinity, 9600}, {"a quartz that is no number", quietNaN, 9600},
    {"the largest quartz", largest, 1},     {"a quartz of 1e308 Hz", 1e308, 300},
    {"a desired rate of 0", 11059200, 0},
};

TEST(SerialFaults, ReportedAsValues) {
    for (const FaultCase& c : invalidOperations) {
        SCOPED_TRACE(c.what);
        for (const GeneratorSetting setting : kGeneratorSettings) {
            const Outcome<ReloadAdvice> advice = adviseReload(c.quartzHz, c.desired, setting);
            ASSERT_FALSE(advice.ok());
            EXPECT_EQ(advice.fault(), numbers::FaultKind::InvalidOperation);
        }
    }
    // The rates alone do not fault: an infinite quartz has an infinite rate.
    EXPECT_EQ(*baudRate(infinity, {SerialMode::Mode0}), infinity);
    EXPECT_TRUE(std::isnan(*baudRate(quietNaN, {SerialMode::Mode1})));
}

TEST(SerialFaults, NoInputThrows) {
    const double quartzes[] = {infinity,
                               -infinity,
                               quietNaN,
                               largest,
                               -largest,
                               1e308,
                               std::numeric_limits<double>::denorm_min(),
                               -0.0,
                               0};
    const std::int32_t rates[] = {1, 0, -1, mostPositive, mostNegative};
    for (const double quartzHz : quartzes) {
        for (const std::int32_t desired : rates) {
            SCOPED_TRACE(std::to_string(quartzHz) + " Hz, " + std::to_string(desired) + " baud");
            for (const Clocking clocking : {Clocking::Classic, Clocking::X2}) {
                for (const GeneratorSetting setting : kGeneratorSettings) {
                    EXPECT_NO_THROW(adviseReload(quartzHz, desired, setting, clocking));
                    for (const SerialMode mode : {SerialMode::Mode0, SerialMode::Mode1,
                                                  SerialMode::Mode2, SerialMode::Mode3}) {
                        EXPECT_NO_THROW(baudRate(quartzHz, {mode, setting, desired, clocking}));
                    }
                }
            }
            const std::int32_t oneRate[] = {desired};
            EXPECT_NO_THROW(rateTable(quartzHz, Clocking::Classic, oneRate));
        }
    }
    for (const std::int32_t desired : rates) {
        EXPECT_NO_THROW(commonQuartzFor(desired));
        EXPECT_NO_THROW(exactCrystals(desired));
    }
    for (const char* text : {"1e400", "-1e400", "1e9999", "1e303", "nan", "\xFF"})
        EXPECT_NO_THROW(quartzHzFromText(text)) << text;
}

}  // namespace
