#include "serial/calculator.h"

#include <algorithm>
#include <cmath>

#include "numbers/faults.h"
#include "numbers/readings.h"

namespace serial {

namespace {

using numbers::Extended;

int normalizedSmod(int smod) {
    return smod != 0 ? 1 : 0;
}

std::int64_t limitedReload(Generator generator, std::int64_t reload) {
    return std::clamp<std::int64_t>(reload, 0, reloadRange(generator) - 1);
}

// The reached rate and deviation of one reload value, as the parameters page
// forms them: the rate narrowed first, the deviation from the narrowed rate.
ReloadChoice choose(Extended quartz, std::int32_t desired, GeneratorSetting setting,
                    Clocking clocking, std::int64_t reload) {
    const double reached =
        numbers::toDouble(generatorRate(setting.generator, quartz, reload, setting.smod, clocking));
    return {reload, reached, deviationPercent(reached, desired)};
}

// The order of recommendation: the smaller deviation (in magnitude, as a
// negative desired rate gives negative ones), then the higher reload value.
bool better(const ReloadChoice& a, const ReloadChoice& b) {
    const double da = std::fabs(a.deviationPercent);
    const double db = std::fabs(b.deviationPercent);
    return da < db || (da == db && a.reload > b.reload);
}

// For a positive quartz and rate the reached rate grows with the reload
// value, so the deviation falls up to the first reload value at or above the
// desired rate and grows after it: the best is next to the exact solution,
// and a few neighbours of the nearest value hold it whatever the roundings.
// Otherwise every reload value is tried.
constexpr std::int64_t kNeighbours = 2;

ReloadAdvice advise(double quartzHz, std::int32_t desired, GeneratorSetting setting,
                    Clocking clocking, double tolerancePercent) {
    setting.smod = setting.generator == Generator::Timer1 ? normalizedSmod(setting.smod) : 0;
    const Extended quartz(quartzHz);
    ReloadAdvice advice;
    advice.setting = setting;
    const std::int64_t nearest =
        nearestReload(setting.generator, quartz, desired, setting.smod, clocking);
    advice.nearest = choose(quartz, desired, setting, clocking, nearest);

    const std::int64_t highest = reloadRange(setting.generator) - 1;
    std::int64_t first = 0;
    std::int64_t last = highest;
    if (setting.generator == Generator::Timer2 && quartzHz > 0 && desired > 0) {
        first = std::max<std::int64_t>(nearest - kNeighbours, 0);
        last = std::min<std::int64_t>(nearest + kNeighbours, highest);
    }
    advice.best = advice.nearest;
    for (std::int64_t reload = first; reload <= last; ++reload) {
        if (reload == nearest) continue;
        const ReloadChoice candidate = choose(quartz, desired, setting, clocking, reload);
        if (better(candidate, advice.best)) advice.best = candidate;
    }

    const Extended x = exactReload(setting.generator, quartz, desired, setting.smod, clocking);
    advice.reachable = isFinite(x) && x >= 0 && x <= highest;
    advice.withinTolerance = std::fabs(advice.best.deviationPercent) <= tolerancePercent;
    return advice;
}

}  // namespace

Outcome<double> quartzHzFromText(std::string_view megahertz) {
    return guarded(
        [&] { return hzFromMegahertz(numbers::toDouble(numbers::readReal(megahertz))); });
}

Outcome<double> baudRate(double quartzHz, const RateQuery& query) {
    return guarded([&] {
        const Extended quartz(quartzHz);
        const int smod = normalizedSmod(query.setting.smod);
        switch (query.mode) {
            case SerialMode::Mode0:
                return numbers::toDouble(mode0Rate(quartz, query.clocking));
            case SerialMode::Mode2:
                return numbers::toDouble(mode2Rate(quartz, smod, query.clocking));
            case SerialMode::Mode1:
            case SerialMode::Mode3:
                break;
        }
        const Generator generator = query.setting.generator;
        return numbers::toDouble(generatorRate(
            generator, quartz, limitedReload(generator, query.reload), smod, query.clocking));
    });
}

Outcome<ReloadAdvice> adviseReload(double quartzHz, std::int32_t desired, GeneratorSetting setting,
                                   Clocking clocking, double tolerancePercent) {
    return guarded([&] { return advise(quartzHz, desired, setting, clocking, tolerancePercent); });
}

std::vector<RateRow> rateTable(double quartzHz, Clocking clocking,
                               std::span<const std::int32_t> rates, double tolerancePercent) {
    std::vector<RateRow> table;
    table.reserve(rates.size());
    for (const std::int32_t rate : rates) {
        RateRow& row = table.emplace_back();
        row.rate = rate;
        row.advice.reserve(kGeneratorSettings.size());
        for (const GeneratorSetting setting : kGeneratorSettings)
            row.advice.push_back(adviseReload(quartzHz, rate, setting, clocking, tolerancePercent));
    }
    return table;
}

Outcome<std::vector<QuartzMatch>> commonQuartzFor(std::int32_t desired, Clocking clocking,
                                                  double tolerancePercent) {
    return guarded([&] {
        std::vector<QuartzMatch> matches;
        for (const std::string_view text : kCommonQuartzMegahertz) {
            const double quartzHz = hzFromMegahertz(numbers::toDouble(numbers::readReal(text)));
            for (const GeneratorSetting setting : kGeneratorSettings) {
                const ReloadAdvice advice =
                    advise(quartzHz, desired, setting, clocking, tolerancePercent);
                if (advice.withinTolerance) matches.push_back({text, quartzHz, advice});
            }
        }
        return matches;
    });
}

ExactCrystals exactCrystals(std::int32_t desired) {
    const Extended rate = desired;
    ExactCrystals crystals;
    crystals.mode0Mhz = mode0CrystalMhz(rate);
    crystals.mode2Smod0Mhz = mode2CrystalMhz(rate, 0);
    crystals.mode2Smod1Mhz = mode2CrystalMhz(rate, 1);
    forEachCrystalCandidate(rate, [&](int reload, int smod, Extended megahertz) {
        crystals.timer1.push_back({reload, smod, megahertz});
    });
    return crystals;
}

}  // namespace serial
