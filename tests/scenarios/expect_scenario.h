#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/scenarios/scenario.h"

// Runs a scenario and reports each failed check, with the script for context.
inline void expectScenarioPasses(const std::string& script) {
    const scenario::Outcome outcome = scenario::run(script);
    for (const std::string& failure : outcome.failures)
        ADD_FAILURE() << failure;
    if (!outcome.failures.empty()) ADD_FAILURE() << "in the scenario\n" << script;
}
