#include "form/program.h"

namespace form {

Program::Program(toolkit::Application::FaultReporter reporter,
                 std::function<void(Recalculation)> onRecalculate)
    : application_(std::move(reporter)) {
    const numbers::Separators separators{'.', ','};
    application_.Title = "Tavolin";
    form_ = std::make_unique<TForm1>(application_, separators);
    form_->OnRecalculate = std::move(onRecalculate);
    application_.CreateForm(*form_);
}

}  // namespace form
