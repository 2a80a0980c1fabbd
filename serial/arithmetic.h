#pragma once

#include <cstdint>

#include "numbers/extended.h"

// The serial-port arithmetic of the 8051 family on plain values, in the
// extended arithmetic of numbers::Extended. These are the window's own
// formulas, operation for operation: whatever calls them gets the window's
// bits, and the faults the window reports are raised as
// numbers::FloatingPointFault at the same points (the narrowing to double, the
// rounding to an integer). Front-ends that want faults as values use
// serial/calculator.h, which catches them.
//
// f is the quartz frequency in Hz, b the desired rate in baud, SMOD 0 or 1.
// What each clocking does to each mode is in serial/README.md.
namespace serial {

// Clocks of the quartz per timer tick (and per machine cycle) of the core.
enum class Clocking {
    Classic = 12,     // the original core
    X2 = 6,           // X2 mode: every divisor of the classic core halved
    FourClock = 4,    // cores whose timers count at a quarter of the quartz
    SingleCycle = 1,  // single-cycle cores, timers at the quartz
};

constexpr int clocksPerTick(Clocking clocking) {
    return static_cast<int>(clocking);
}

// What clocks the UART in modes 1 and 3.
enum class Generator {
    Timer1,  // Timer 1 in mode 2, 8-bit auto-reload from TH1
    Timer2,  // Timer 2 as baud-rate generator, 16-bit auto-reload from RCAP2H:RCAP2L
};

enum class SerialMode { Mode0, Mode1, Mode2, Mode3 };

// The fixed divisors of the formulas.
inline constexpr int kClassicClocks = 12;
inline constexpr int kUartDivisor = 32;  // 16 samples per bit, after the timer's overflow / 2
inline constexpr int kMode2Divisor = 64;
inline constexpr int kTimer1Range = 256;    // TH1 is 8 bits: 0..255
inline constexpr int kTimer2Range = 65536;  // RCAP2 is 16 bits: 0..65535
inline constexpr int kHzPerMhz = 1000000;

// The register's range of reload values: 0 .. reloadRange - 1.
constexpr int reloadRange(Generator generator) {
    return generator == Generator::Timer1 ? kTimer1Range : kTimer2Range;
}

// Mode 0, the shift register: f / 12; X2 mode f / 6; the other clockings keep
// f / 12.
constexpr int mode0Divisor(Clocking clocking) {
    return clocking == Clocking::X2 ? kClassicClocks / 2 : kClassicClocks;
}

// Mode 2: 2^SMOD x f / 64; X2 mode 2^SMOD x f / 32; the other clockings keep 64.
// Returns 64 / 2^SMOD (or 32 / 2^SMOD).
constexpr int mode2Divisor(int smod, Clocking clocking) {
    const int divisor = clocking == Clocking::X2 ? kMode2Divisor / 2 : kMode2Divisor;
    return smod != 0 ? divisor / 2 : divisor;
}

// Timer 1's divisor per count of the reload register: 32 x clocks (384 on
// the classic core).
constexpr int timer1Divisor(Clocking clocking) {
    return kUartDivisor * clocksPerTick(clocking);
}

// Timer 2 counts at f / 2 in baud-rate mode whatever the core: 32 per count;
// X2 mode halves it to 16. The other clockings keep 32.
constexpr int timer2Divisor(Clocking clocking) {
    return clocking == Clocking::X2 ? kUartDivisor / 2 : kUartDivisor;
}

// Mode 0: rate = f / 12 (X2: f / 6).
numbers::Extended mode0Rate(numbers::Extended quartz, Clocking clocking = Clocking::Classic);

// Modes 1 and 3 with Timer 1 in mode 2:
//   rate = 2^SMOD x f / (32 x clocks x (256 - TH1))
// reload must be 0..255. With 12 clocks these are the bits of the baud rate
// and parameters pages.
numbers::Extended timer1Rate(numbers::Extended quartz, std::int64_t reload, int smod,
                             Clocking clocking = Clocking::Classic);

// Modes 1 and 3 with Timer 2 as baud-rate generator:
//   rate = f / (32 x (65536 - RCAP2))   (X2: f / (16 x (65536 - RCAP2)))
// reload must be 0..65535.
numbers::Extended timer2Rate(numbers::Extended quartz, std::int64_t reload,
                             Clocking clocking = Clocking::Classic);

// The rate of a generator: timer1Rate with SMOD, or timer2Rate (SMOD unused).
numbers::Extended generatorRate(Generator generator, numbers::Extended quartz, std::int64_t reload,
                                int smod, Clocking clocking);

// Mode 2: rate = 2^SMOD x f / 64 (X2: 2^SMOD x f / 32).
numbers::Extended mode2Rate(numbers::Extended quartz, int smod,
                            Clocking clocking = Clocking::Classic);

// The window's deviation in percent: |reached - b| / b x 100, computed in
// extended and narrowed (Overflow beyond the double range). The absolute
// value covers the difference only: a negative b gives a negative deviation.
double deviationPercent(double reached, std::int32_t desired);

// The exact reload value of a generator for rate b, unrounded:
//   Timer 1: 256 - 2^SMOD x f / (32 x clocks x b)
//   Timer 2: 65536 - f / (32 x b)   (X2: 16)
// NaN or an infinity when f or b leave nothing to solve (b = 0, f infinite).
numbers::Extended exactReload(Generator generator, numbers::Extended quartz, std::int32_t desired,
                              int smod, Clocking clocking);

// The parameters page's rule: the integer nearest the exact reload value,
// ties to even, limited to the register's range. Not always the reload value
// of least deviation. Raises InvalidOperation when the exact value has no
// nearest 64-bit integer (NaN, infinite, huge).
std::int64_t nearestReload(Generator generator, numbers::Extended quartz, std::int32_t desired,
                           int smod, Clocking clocking = Clocking::Classic);

// MHz read as a double, then scaled to Hz in extended and narrowed again, as
// the window holds the quartz: Overflow beyond the double range.
double hzFromMegahertz(double megahertz);

// The exact quartz frequencies of the quartz page (classic core), in MHz.
// The factors are the nearest extended values of 12, 64 and 32 over 10^6.
//   mode 0:          f = 12 x b
//   mode 2, SMOD 0:  f = 64 x b
//   mode 2, SMOD 1:  f = 32 x b
// Inline with their factors: the page computes them on every keystroke.
namespace detail {
using namespace numbers::literals;
inline constexpr numbers::Extended kMode0MhzPerBaud = 1.2e-5_ext;
inline constexpr numbers::Extended kMode2Smod0MhzPerBaud = 6.4e-5_ext;
inline constexpr numbers::Extended kMode2Smod1MhzPerBaud = 3.2e-5_ext;
}  // namespace detail
inline numbers::Extended mode0CrystalMhz(numbers::Extended rate) {
    return rate * detail::kMode0MhzPerBaud;
}
inline numbers::Extended mode2CrystalMhz(numbers::Extended rate, int smod) {
    return rate * (smod != 0 ? detail::kMode2Smod1MhzPerBaud : detail::kMode2Smod0MhzPerBaud);
}

// The candidates of modes 1 and 3 with Timer 1 up to this frequency.
inline constexpr numbers::Extended kHighestCandidateMhz = 100;
// 10^6 / 64: a candidate is (b / 15625) x 3 x 2^(1 - SMOD) x (256 - TH1) MHz,
// that is f = 384 x b x (256 - TH1) / 2^SMOD.
inline constexpr numbers::Extended kHzPerMhzOver64 = 15625;

// Calls visit(reload, smod, megahertz) for every exact quartz frequency of
// modes 1 and 3 (classic core, Timer 1) up to 100 MHz, in the quartz page's
// order: TH1 from 255 down to 0, SMOD 1 before SMOD 0 for each. Only
// frequencies above 0 count. A template, so that the page's hot loop pays no
// call per reload value.
template <typename Visit>
void forEachCrystalCandidate(numbers::Extended rate, Visit&& visit) {
    // The MHz per step of the reload value, with SMOD 1 and 0.
    const numbers::Extended stepSmod1 = (rate / kHzPerMhzOver64) * 3;
    const numbers::Extended stepSmod0 = (rate / kHzPerMhzOver64) * 6;
    // The range is checked here, in the loop, so that a rate with few or no
    // candidates pays for no call per reload value.
    auto isCandidate = [](numbers::Extended megahertz) {
        return megahertz > 0 && megahertz <= kHighestCandidateMhz;
    };
    for (int reload = kTimer1Range - 1; reload >= 0; --reload) {
        const numbers::Extended smod1 = stepSmod1 * (kTimer1Range - reload);
        if (isCandidate(smod1)) visit(reload, 1, smod1);
        const numbers::Extended smod0 = stepSmod0 * (kTimer1Range - reload);
        if (isCandidate(smod0)) visit(reload, 0, smod0);
    }
}

// The frequency of one candidate as the quartz page computes it when the
// user chooses it, from the real reading of the rate: NaN for an infinite
// rate (the page reports that as an invalid operation).
//   f = ((b / 15625) x 3) x (2 - SMOD) x (256 - TH1) MHz
numbers::Extended chosenCrystalMhz(numbers::Extended rate, int reload, int smod);

}  // namespace serial
