#pragma once

#include <array>
#include <string>

#include "form/form1.h"

// What the form holds, for the page's tests and for a user's tools in the
// browser's console: a control's text and the recalculations that ran. The
// page hands one to its JavaScript as `tavolinModel`; it reads the model,
// never changes it.
class ModelReader {
public:
    using Calls = std::array<int, form::kRecalculations.size()>;

    ModelReader(const form::TForm1& form, Calls& calls) : form_(&form), calls_(&calls) {}

    // The text of an edit or combo box; empty for any other control.
    std::string text(const std::string& name) const;
    // How often a recalculation ran since start or the last reset.
    int calls(const std::string& recalculation) const;
    void resetCalls() const { calls_->fill(0); }

    static void count(Calls& calls, form::Recalculation recalculation) {
        ++calls[static_cast<std::size_t>(recalculation)];
    }

private:
    const form::TForm1* form_;
    Calls* calls_;
};
