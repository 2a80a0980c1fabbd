#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "numbers/extended.h"
#include "serial/arithmetic.h"
#include "serial/outcome.h"

// The serial-port calculator for front-ends: plain values in, results or a
// fault out. Nothing here throws; a fault the window would report comes back
// as the Outcome's FaultKind.
//
// Quartz frequencies are in Hz as the window holds them (hzFromMegahertz),
// rates in baud as whole numbers, as the pages read them. The doubles
// returned are the values the window passes to its display patterns, those of
// serial/display_patterns.h:
//   a rate of modes 1 and 3:  numbers::formatFloat(pattern::Grouped6, rate)
//   a rate of modes 0 and 2:  numbers::formatFloat(pattern::Grouped7, rate)
//   a deviation:              numbers::formatFloat(pattern::Percent, deviation) + "%"
//   a frequency in MHz:       numbers::formatFloat(pattern::Megahertz, megahertz)
// so a front-end that formats them so shows the window's texts.
namespace serial {

inline constexpr double kDefaultTolerancePercent = 2.0;

// The standard rates of the table, in baud.
inline constexpr std::array<std::int32_t, 15> kStandardRates = {
    300,   600,   1200,  2400,   4800,   9600,   14400, 19200,
    28800, 38400, 57600, 115200, 230400, 460800, 921600};

// The window's common quartz frequencies in MHz, as the list of its quartz
// field shows them (in that order).
inline constexpr std::array<std::string_view, 59> kCommonQuartzMegahertz = {
    "0.032768", "1",        "2",        "2.048",    "2.097152", "2.4576",  "2.5",    "2.98295",
    "3",        "3.072",    "3.2768",   "3.579545", "3.686411", "3.93216", "4",      "4.096",
    "4.194304", "4.194812", "4.433619", "4.9152",   "5",        "5.0688",  "5.12",   "5.185",
    "5.2",      "5.9904",   "6",        "6.144",    "6.4",      "6.5536",  "7.3728", "8",
    "8.867238", "9.216",    "9.8304",   "10",       "10.24",    "10.7",    "11",     "11.0592",
    "12",       "12.288",   "12.75",    "14",       "14.318",   "15",      "16",     "18",
    "18.432",   "20",       "22",       "22.118",   "24.576",   "24",      "27",     "32",
    "36",       "48",       "100"};

// One way of clocking modes 1 and 3: a generator, with SMOD for Timer 1
// (Timer 2 ignores SMOD; it is 0 there).
struct GeneratorSetting {
    Generator generator = Generator::Timer1;
    int smod = 0;
    friend bool operator==(const GeneratorSetting&, const GeneratorSetting&) = default;
};

// The settings a table row and a quartz search try, in this order.
inline constexpr std::array<GeneratorSetting, 3> kGeneratorSettings = {{
    {Generator::Timer1, 0},
    {Generator::Timer1, 1},
    {Generator::Timer2, 0},
}};

// The quartz in Hz from a text in MHz, read as the window reads its quartz
// field (numbers::readReal, then hzFromMegahertz): Overflow for a reading
// beyond the double range, such as "1e400".
Outcome<double> quartzHzFromText(std::string_view megahertz);

// The rate of a serial mode. Modes 1 and 3 use the generator, its reload
// value (TH1 0..255, RCAP2 0..65535, limited to that range as the baud rate
// page limits TH1) and SMOD; mode 0 uses neither, mode 2 only SMOD. The
// constructor lets a braced list end early ({SerialMode::Mode0}) without
// -Wextra's warning of a field left out.
struct RateQuery {
    RateQuery(SerialMode mode = SerialMode::Mode1, GeneratorSetting setting = {},
              std::int64_t reload = 0, Clocking clocking = Clocking::Classic)
        : mode(mode), setting(setting), reload(reload), clocking(clocking) {}

    SerialMode mode = SerialMode::Mode1;
    GeneratorSetting setting;
    std::int64_t reload = 0;
    Clocking clocking = Clocking::Classic;
};
Outcome<double> baudRate(double quartzHz, const RateQuery& query);

// One reload value with the rate it reaches and its deviation from the
// desired rate.
struct ReloadChoice {
    std::int64_t reload = 0;
    double reachedRate = 0;
    double deviationPercent = 0;
};

// The reload values of one generator setting for a desired rate.
struct ReloadAdvice {
    GeneratorSetting setting;
    // The recommended value: the least deviation over every reload value of
    // the register; of several with the same deviation, the highest.
    ReloadChoice best;
    // The parameters page's value: the integer nearest the exact solution.
    ReloadChoice nearest;
    // The desired rate lies within the generator's range of rates, from its
    // slowest (reload 0) to its fastest (the highest reload value): the exact
    // reload value x is finite and 0 <= x <= highest. Otherwise no reload
    // value reaches it, and best is the nearer end of the range.
    bool reachable = false;
    // best's deviation is at most the tolerance.
    bool withinTolerance = false;

    bool differs() const { return best.reload != nearest.reload; }
};

// With 12 clocks and Timer 1, nearest's three values are those of the
// parameters page for the same quartz, rate and SMOD.
Outcome<ReloadAdvice> adviseReload(double quartzHz, std::int32_t desired, GeneratorSetting setting,
                                   Clocking clocking = Clocking::Classic,
                                   double tolerancePercent = kDefaultTolerancePercent);

// One row of the standard-rates table: the advice of each setting of
// kGeneratorSettings, in that order, or the fault that stopped it.
struct RateRow {
    std::int32_t rate = 0;
    std::vector<Outcome<ReloadAdvice>> advice;
};

// The table of rates for one quartz.
std::vector<RateRow> rateTable(double quartzHz, Clocking clocking = Clocking::Classic,
                               std::span<const std::int32_t> rates = kStandardRates,
                               double tolerancePercent = kDefaultTolerancePercent);

// A common quartz frequency that reaches a rate within the tolerance with
// one generator setting.
struct QuartzMatch {
    std::string_view megahertzText;  // as kCommonQuartzMegahertz has it
    double quartzHz = 0;
    ReloadAdvice advice;
};

// Every common quartz frequency and setting, in the order of
// kCommonQuartzMegahertz and then kGeneratorSettings, whose best reload value
// is within the tolerance of the desired rate. The first fault stops the
// search (a desired rate of 0 is an invalid operation, as on the parameters
// page).
Outcome<std::vector<QuartzMatch>> commonQuartzFor(
    std::int32_t desired, Clocking clocking = Clocking::Classic,
    double tolerancePercent = kDefaultTolerancePercent);

// One exact quartz frequency of modes 1 and 3 with Timer 1 (classic core).
struct CrystalCandidate {
    int reload = 0;
    int smod = 0;
    numbers::Extended megahertz;
};

// The quartz page's exact frequencies for a rate, in MHz: mode 0, mode 2 with
// SMOD 0 and 1, and the table of modes 1 and 3 up to 100 MHz in the page's
// order (forEachCrystalCandidate). A whole-number rate cannot fault.
struct ExactCrystals {
    numbers::Extended mode0Mhz;
    numbers::Extended mode2Smod0Mhz;
    numbers::Extended mode2Smod1Mhz;
    std::vector<CrystalCandidate> timer1;
};
ExactCrystals exactCrystals(std::int32_t desired);

}  // namespace serial
