#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "form/program.h"

namespace bench {

// The started, shown window without a screen. A fault during a measurement
// means the benchmark measured the wrong path, so it fails the benchmark.
class HeadlessWindow {
public:
    HeadlessWindow()
        : program_([this](const toolkit::FaultReport& report) {
              fault_ = report.text;
              ++faults_;
          }) {
        program_.form().Show();
    }
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    form::TForm1& form() { return program_.form(); }

    int faults() const { return faults_; }

    // Ends the benchmark with an error when an unexpected fault was reported
    // or an action was refused. Call it after the measuring loop.
    bool check(benchmark::State& state, bool accepted = true, bool faultsExpected = false) {
        if (!faultsExpected && !fault_.empty()) {
            state.SkipWithError(("fault reported: " + fault_).c_str());
            return false;
        }
        if (!accepted) {
            state.SkipWithError("the window refused the user action");
            return false;
        }
        return true;
    }

private:
    // Declared first: the reporter may write it while program_ is built.
    std::string fault_;
    int faults_ = 0;
    form::Program program_;
};

}  // namespace bench
