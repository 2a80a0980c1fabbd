#include "program_calc/answer.h"

#include <algorithm>

namespace calc {
namespace {

bool allows(const Options& options, const serial::GeneratorSetting& setting) {
    if (setting.generator != options.generator) return false;
    return !options.smod || *options.smod == setting.smod;
}

// The advice of least deviation of those allowed; nothing when none is.
std::optional<serial::ReloadAdvice> bestAllowed(const Options& options,
                                                const std::vector<serial::ReloadAdvice>& advice) {
    std::optional<serial::ReloadAdvice> best;
    for (const serial::ReloadAdvice& candidate : advice) {
        if (!allows(options, candidate.setting)) continue;
        if (!best || candidate.best.deviationPercent < best->best.deviationPercent) {
            best = candidate;
        }
    }
    return best;
}

serial::Outcome<Answer> rates(const Options& options) {
    const std::span<const std::int32_t> wanted =
        options.rates.empty() ? std::span<const std::int32_t>(serial::kStandardRates)
                              : std::span<const std::int32_t>(options.rates);
    const std::vector<serial::RateRow> rows =
        serial::rateTable(options.quartz.hz, options.clocking, wanted, options.tolerancePercent);
    RatesAnswer answer;
    for (const serial::RateRow& row : rows) {
        // row.advice follows serial::kGeneratorSettings; a fault of a setting
        // not asked for stops nothing.
        std::vector<serial::ReloadAdvice> advice;
        for (std::size_t i = 0; i < row.advice.size() && i < serial::kGeneratorSettings.size();
             ++i) {
            if (!allows(options, serial::kGeneratorSettings[i])) continue;
            if (!row.advice[i]) return row.advice[i].fault();
            advice.push_back(*row.advice[i]);
        }
        const auto best = bestAllowed(options, advice);
        if (!best) return numbers::FaultKind::InvalidOperation;
        answer.lines.push_back({row.rate, *best});
    }
    if (answer.lines.size() != wanted.size()) return numbers::FaultKind::InvalidOperation;
    return Answer{answer};
}

serial::Outcome<Answer> reload(const Options& options) {
    std::vector<serial::ReloadAdvice> advice;
    for (const serial::GeneratorSetting& setting : allowedSettings(options)) {
        const auto outcome = serial::adviseReload(options.quartz.hz, options.rate, setting,
                                                  options.clocking, options.tolerancePercent);
        if (!outcome) return outcome.fault();
        advice.push_back(*outcome);
    }
    const auto best = bestAllowed(options, advice);
    if (!best) return numbers::FaultKind::InvalidOperation;
    return Answer{ReloadAnswer{{options.rate, *best}}};
}

serial::Outcome<Answer> crystals(const Options& options) {
    const auto common =
        serial::commonQuartzFor(options.rate, options.clocking, options.tolerancePercent);
    if (!common) return common.fault();
    CrystalsAnswer answer;
    for (const serial::QuartzMatch& match : *common) {
        if (allows(options, match.advice.setting)) answer.common.push_back(match);
    }
    if (options.clocking == serial::Clocking::Classic &&
        options.generator == serial::Generator::Timer1) {
        serial::ExactCrystals exact = serial::exactCrystals(options.rate);
        if (options.smod) {
            std::erase_if(exact.timer1, [&](const serial::CrystalCandidate& candidate) {
                return candidate.smod != *options.smod;
            });
        }
        answer.exact = std::move(exact);
    }
    return Answer{std::move(answer)};
}

}  // namespace

std::vector<serial::GeneratorSetting> allowedSettings(const Options& options) {
    std::vector<serial::GeneratorSetting> settings;
    for (const serial::GeneratorSetting& setting : serial::kGeneratorSettings) {
        if (allows(options, setting)) settings.push_back(setting);
    }
    return settings;
}

serial::Outcome<Answer> computeAnswer(const Options& options) {
    switch (options.command) {
        case Command::Rates:
            return rates(options);
        case Command::Reload:
            return reload(options);
        case Command::Crystals:
            return crystals(options);
    }
    return numbers::FaultKind::InvalidOperation;
}

bool withinTolerance(const Answer& answer) {
    if (const auto* rates = std::get_if<RatesAnswer>(&answer)) {
        return std::all_of(rates->lines.begin(), rates->lines.end(),
                           [](const RateLine& line) { return line.advice.withinTolerance; });
    }
    if (const auto* reload = std::get_if<ReloadAnswer>(&answer)) {
        return reload->line.advice.withinTolerance;
    }
    return !std::get<CrystalsAnswer>(answer).common.empty();
}

}  // namespace calc
