#include "toolkit/application.h"

#include "numbers/faults.h"
#include "toolkit/form.h"

namespace toolkit {
namespace {

// The message of an arithmetic fault, in the program's own German (without
// the closing period, which reportText adds).
const char* arithmeticFaultMessage(numbers::FaultKind kind) {
    switch (kind) {
        case numbers::FaultKind::Overflow:
            return "Gleitkommaüberlauf";
        case numbers::FaultKind::InvalidOperation:
            return "Ungültige Gleitkommaoperation";
    }
    return "";
}

}  // namespace

std::string Application::reportText(std::string message) {
    // The cast makes bytes from 0x80 up count as above '.', also where char is signed.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

void Application::HandleException(const std::exception& fault) {
    if (!reporter_) return;
    const auto* arithmetic = dynamic_cast<const numbers::FloatingPointFault*>(&fault);
    reporter_(FaultReport{
        Title, reportText(arithmetic ? arithmeticFaultMessage(arithmetic->kind()) : fault.what())});
}

void Application::CreateForm(TForm& form) {
    form.EndLoading();
    if (form.OnCreate) guard([&] { form.OnCreate(&form); });
}

}  // namespace toolkit
