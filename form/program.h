#pragma once

#include <functional>
#include <memory>

#include "form/form1.h"
#include "toolkit/application.h"

namespace form {

// The program up to its created, still invisible window: the separators set,
// the title set, the window built from its description and its OnCreate run.
// Showing the window (TForm::Show) is left to whoever puts it on a screen.
// onRecalculate, when given, watches the recalculations from OnCreate on.
class Program {
public:
    explicit Program(toolkit::Application::FaultReporter reporter = {},
                     std::function<void(Recalculation)> onRecalculate = {});

    toolkit::Application& application() { return application_; }
    TForm1& form() { return *form_; }

private:
    toolkit::Application application_;
    std::unique_ptr<TForm1> form_;
};

}  // namespace form
