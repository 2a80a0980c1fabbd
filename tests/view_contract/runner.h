#pragma once

#include <string>
#include <vector>

#include "tests/view_contract/case_file.h"
#include "tests/view_contract/probe.h"

namespace view_contract {

// Runs the steps of a case over a probe and checks its expectations. A
// failed expectation does not end the case: the steps after it still run.
// Each failure reads "line N: the line: what was found instead". A dialog no
// `expect dialog` line took fails the case too.
std::vector<std::string> runCase(const Case& c, Probe& probe);

}  // namespace view_contract
