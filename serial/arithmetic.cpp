#include "serial/arithmetic.h"

#include <algorithm>

#include "numbers/faults.h"

namespace serial {

using numbers::Extended;

Extended mode0Rate(Extended quartz, Clocking clocking) {
    return quartz / mode0Divisor(clocking);
}

// 2^SMOD is SMOD + 1 for SMOD 0 and 1; every divisor is an integer well
// within 64 bits, so it converts exactly.
Extended timer1Rate(Extended quartz, std::int64_t reload, int smod, Clocking clocking) {
    return ((smod + 1) * quartz) / Extended((kTimer1Range - reload) * timer1Divisor(clocking));
}

Extended timer2Rate(Extended quartz, std::int64_t reload, Clocking clocking) {
    return quartz / Extended((kTimer2Range - reload) * timer2Divisor(clocking));
}

Extended generatorRate(Generator generator, Extended quartz, std::int64_t reload, int smod,
                       Clocking clocking) {
    return generator == Generator::Timer1 ? timer1Rate(quartz, reload, smod, clocking)
                                          : timer2Rate(quartz, reload, clocking);
}

Extended mode2Rate(Extended quartz, int smod, Clocking clocking) {
    return quartz / mode2Divisor(smod, clocking);
}

double deviationPercent(double reached, std::int32_t desired) {
    const Extended difference = abs(Extended(reached) - desired);
    return numbers::toDouble((difference / desired) * 100);
}

Extended exactReload(Generator generator, Extended quartz, std::int32_t desired, int smod,
                     Clocking clocking) {
    if (generator == Generator::Timer1) {
        return kTimer1Range - ((smod + 1) * quartz) / (Extended(timer1Divisor(clocking)) * desired);
    }
    return kTimer2Range - quartz / (Extended(timer2Divisor(clocking)) * desired);
}

std::int64_t nearestReload(Generator generator, Extended quartz, std::int32_t desired, int smod,
                           Clocking clocking) {
    const Extended x = exactReload(generator, quartz, desired, smod, clocking);
    return std::clamp<std::int64_t>(numbers::roundToInt64(x), 0, reloadRange(generator) - 1);
}

double hzFromMegahertz(double megahertz) {
    return numbers::toDouble(Extended(megahertz) * kHzPerMhz);
}

Extended chosenCrystalMhz(Extended rate, int reload, int smod) {
    return (((rate / kHzPerMhzOver64) * 3) * (2 - smod)) * (kTimer1Range - reload);
}

}  // namespace serial
