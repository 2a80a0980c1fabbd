#pragma once

#include <string>

#include "program_calc/answer.h"
#include "program_calc/options.h"

namespace calc {

// The answer as the options ask: an aligned table, CSV or JSON (the README
// documents the JSON's fields).
std::string renderAnswer(const Options& options, const Answer& answer);

}  // namespace calc
