#include "serial/calculator.h"

namespace serial {

Outcome<double> baudRate(double, const RateQuery&) {
    return numbers::FaultKind::InvalidOperation;
}

Outcome<ReloadAdvice> adviseReload(double, std::int32_t, GeneratorSetting, Clocking, double) {
    return numbers::FaultKind::InvalidOperation;
}

std::vector<RateRow> rateTable(double, Clocking, std::span<const std::int32_t>, double) {
    return {};
}

Outcome<std::vector<QuartzMatch>> commonQuartzFor(std::int32_t, Clocking, double) {
    return numbers::FaultKind::InvalidOperation;
}

ExactCrystals exactCrystals(std::int32_t) {
    return {};
}

}  // namespace serial
