#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "form/program.h"
#include "tests/view_contract/probe.h"

namespace view_contract {

// The part of a probe the C++ back-ends share: the program behind the
// window, and what its form holds.
class FormProbe : public Probe {
public:
    explicit FormProbe(toolkit::Application::FaultReporter reporter)
        : program_(std::move(reporter), [this](form::Recalculation r) { ++calls_[r]; }) {}

    std::string modelText(std::string_view name) override {
        const toolkit::TControl& c = control(name);
        if (c.kind() != toolkit::ControlKind::Edit && c.kind() != toolkit::ControlKind::ComboBox)
            throw std::invalid_argument(std::string(name) + " holds no text");
        return toolkit::controlCast<toolkit::TTextControl>(c).Text();
    }

    int recalculations(std::string_view name) override {
        for (form::Recalculation r : form::kRecalculations)
            if (recalculationName(r) == name) return calls_[r];
        throw std::invalid_argument("no recalculation " + std::string(name));
    }

    void resetRecalculations() override { calls_.clear(); }

protected:
    form::TForm1& form() { return program_.form(); }

    toolkit::TControl& control(std::string_view name) {
        toolkit::TControl* found = form().findControl(name);
        if (found == nullptr) throw std::invalid_argument("no control " + std::string(name));
        return *found;
    }

private:
    // Declared before the program, which counts into it from its start on.
    std::map<form::Recalculation, int> calls_;
    form::Program program_;
};

}  // namespace view_contract
