// Runs one scenario file and reports each failed check as FILE:LINE: message.

#include <fstream>
#include <iostream>
#include <sstream>

#include "tests/scenarios/scenario.h"

// The exit status is 0 when every check passed, 1 when something failed, and 2 when the scenario
// could not be opened or named.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: run-scenario FILE.tvs\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::cerr << argv[1] << ": cannot open\n";
        return 2;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which run reports as a failure.
    text << file.rdbuf();
    const scenario::Outcome outcome = scenario::run(text.str());
    for (const std::string& failure : outcome.failures)
        std::cerr << argv[1] << ": " << failure << '\n';
    return outcome.failures.empty() ? 0 : 1;
}
