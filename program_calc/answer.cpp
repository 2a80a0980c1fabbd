#include "program_calc/answer.h"

#include <algorithm>
#include <span>

namespace calc {
namespace {

bool allows(const Options& options, const serial::GeneratorSetting& setting) {
    const std::vector<serial::Generator> shown = shownGenerators(options);
    if (std::find(shown.begin(), shown.end(), setting.generator) == shown.end()) return false;
    // Timer 2 has no SMOD bit: --smod narrows Timer 1 only.
    if (setting.generator != serial::Generator::Timer1) return true;
    return !options.smod || *options.smod == setting.smod;
}

// The advice of least deviation; of equal ones the first.
const serial::ReloadAdvice* leastDeviation(std::span<const serial::ReloadAdvice> advice) {
    const serial::ReloadAdvice* best = nullptr;
    for (const serial::ReloadAdvice& candidate : advice) {
        if (!best || candidate.best.deviationPercent < best->best.deviationPercent) {
            best = &candidate;
        }
    }
    return best;
}

// The advice of least deviation of one generator's settings; nothing when
// none is there.
std::optional<serial::ReloadAdvice> bestOf(serial::Generator generator,
                                           const std::vector<serial::ReloadAdvice>& advice) {
    std::vector<serial::ReloadAdvice> own;
    for (const serial::ReloadAdvice& candidate : advice) {
        if (candidate.setting.generator == generator) own.push_back(candidate);
    }
    const serial::ReloadAdvice* best = leastDeviation(own);
    if (best == nullptr) return std::nullopt;
    return *best;
}

std::optional<numbers::FaultKind> rates(const Options& options, Answer& out) {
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
        RatesLine line{row.rate, {}};
        for (const serial::Generator generator : shownGenerators(options)) {
            const auto best = bestOf(generator, advice);
            if (!best) return numbers::FaultKind::InvalidOperation;
            line.byGenerator.push_back(*best);
        }
        answer.lines.push_back(std::move(line));
    }
    if (answer.lines.size() != wanted.size()) return numbers::FaultKind::InvalidOperation;
    out.emplace<RatesAnswer>(std::move(answer));
    return std::nullopt;
}

std::optional<numbers::FaultKind> reload(const Options& options, Answer& out) {
    std::vector<serial::ReloadAdvice> advice;
    for (const serial::GeneratorSetting& setting : allowedSettings(options)) {
        const auto outcome = serial::adviseReload(options.quartz.hz, options.rate, setting,
                                                  options.clocking, options.tolerancePercent);
        if (!outcome) return outcome.fault();
        advice.push_back(*outcome);
    }
    const auto best = bestOf(shownGenerators(options).front(), advice);
    if (!best) return numbers::FaultKind::InvalidOperation;
    out.emplace<ReloadAnswer>(ReloadAnswer{{options.rate, *best}});
    return std::nullopt;
}

std::optional<numbers::FaultKind> crystals(const Options& options, Answer& out) {
    const auto common =
        serial::commonQuartzFor(options.rate, options.clocking, options.tolerancePercent);
    if (!common) return common.fault();
    CrystalsAnswer answer;
    for (const serial::QuartzMatch& match : *common) {
        if (allows(options, match.advice.setting)) answer.common.push_back(match);
    }
    if (options.clocking == serial::Clocking::Classic &&
        options.generator != serial::Generator::Timer2) {
        answer.hasExact = true;
        answer.exact = serial::exactCrystals(options.rate);
        if (options.smod) {
            std::erase_if(answer.exact.timer1, [&](const serial::CrystalCandidate& candidate) {
                return candidate.smod != *options.smod;
            });
        }
    }
    out.emplace<CrystalsAnswer>(std::move(answer));
    return std::nullopt;
}

}  // namespace

const serial::ReloadAdvice& RatesLine::best() const {
    return *leastDeviation(byGenerator);
}

std::vector<serial::GeneratorSetting> allowedSettings(const Options& options) {
    std::vector<serial::GeneratorSetting> settings;
    for (const serial::GeneratorSetting& setting : serial::kGeneratorSettings) {
        if (allows(options, setting)) settings.push_back(setting);
    }
    return settings;
}

std::optional<numbers::FaultKind> computeAnswer(const Options& options, Answer& answer) {
    switch (options.command) {
        case Command::Rates:
            return rates(options, answer);
        case Command::Reload:
            return reload(options, answer);
        case Command::Crystals:
            return crystals(options, answer);
    }
    return numbers::FaultKind::InvalidOperation;
}

bool withinTolerance(const Answer& answer) {
    if (const auto* rates = std::get_if<RatesAnswer>(&answer)) {
        return std::all_of(rates->lines.begin(), rates->lines.end(),
                           [](const RatesLine& line) { return line.best().withinTolerance; });
    }
    if (const auto* reload = std::get_if<ReloadAnswer>(&answer)) {
        return reload->line.advice.withinTolerance;
    }
    return !std::get<CrystalsAnswer>(answer).common.empty();
}

}  // namespace calc
