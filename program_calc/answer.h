#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "program_calc/options.h"
#include "serial/calculator.h"

// The whole answer of a command, computed before anything is printed: a
// fault of the arithmetic leaves no partial table behind.
namespace calc {

// The setting chosen for one rate: the least deviation over the settings the
// options allow (of equal ones the first of serial::kGeneratorSettings).
struct RateLine {
    std::int32_t rate = 0;
    serial::ReloadAdvice advice;
};

// One rate of the table: per generator shown, in the order of
// shownGenerators, the setting of least deviation (Timer 1 with its SMOD).
struct RatesLine {
    std::int32_t rate = 0;
    std::vector<serial::ReloadAdvice> byGenerator;

    // The advice of least deviation over the generators (of equal ones the
    // first): within the tolerance exactly when one of them is.
    const serial::ReloadAdvice& best() const;
};

struct RatesAnswer {
    std::vector<RatesLine> lines;
};

struct ReloadAnswer {
    RateLine line;
};

struct CrystalsAnswer {
    // Only for the classic core with Timer 1, whose exact frequencies the
    // window's quartz page lists; otherwise exact is empty.
    bool hasExact = false;
    serial::ExactCrystals exact;
    std::vector<serial::QuartzMatch> common;
};

using Answer = std::variant<RatesAnswer, ReloadAnswer, CrystalsAnswer>;

// Fills `answer`, or returns the fault that stopped the arithmetic.
std::optional<numbers::FaultKind> computeAnswer(const Options& options, Answer& answer);

// Every rate asked for is reached within the tolerance by at least one
// generator shown: for crystals, by at least one common crystal.
bool withinTolerance(const Answer& answer);

// The settings the options allow, in the order of serial::kGeneratorSettings.
std::vector<serial::GeneratorSetting> allowedSettings(const Options& options);

}  // namespace calc
