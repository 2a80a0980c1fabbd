/*
 * Gives each fault that reaches a stopping point to the reporter, and ends a form's loading before
 * running its OnCreate under the guard.
 */
#include "toolkit/application.h"

#include "toolkit/form.h"

namespace toolkit {

std::string Application::reportText(std::string message) {
    // The cast makes bytes from 0x80 up count as above '.', also where char is signed.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

void Application::HandleException(const std::exception& fault) {
    if (reporter_) reporter_(FaultReport{Title, reportText(fault.what())});
}

void Application::CreateForm(TForm& form) {
    form.EndLoading();
    if (form.OnCreate) guard([&] { form.OnCreate(&form); });
}

}  // namespace toolkit
