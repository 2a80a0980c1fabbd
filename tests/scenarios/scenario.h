#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenario {

// A scenario is a driver script in which each state line may be followed by
// expect lines that check that state:
//
//     expect SELECTOR VALUE
//
// SELECTOR is `faults`, `calls`, or a control's name with an optional key and
// indices: `EditQuartz.text`, `StringGridQuartzMode1.cells[4]`,
// `StringGridQuartzMode1.cells[4][2]`. VALUE is JSON and must equal the
// selected part of the state as the driver prints it. After a focused line
// the selector is `focused`, checked against that line. A state that shows a
// fault report fails unless an `expect faults` line follows it. As in the
// driver, the first state line also lists the start-up recalculations, so a
// bare `state` line is the way to start counting calls afresh.
struct Outcome {
    // "line N: ..." for each check that failed; the run stops at a script error.
    std::vector<std::string> failures;
    // The last state line as printed, read back.
    nlohmann::json lastState;
};

Outcome run(std::string_view text);

// A script line that sets a text: `type NAME "TEXT"`.
std::string typeLine(std::string_view name, std::string_view text);
// An expect line for a text: `expect NAME.text "TEXT"`.
std::string expectText(std::string_view name, std::string_view text);

}  // namespace scenario
