#include "program_web/model_reader.h"

#include <emscripten/bind.h>

#include "toolkit/control_cast.h"
#include "toolkit/edit.h"

EMSCRIPTEN_BINDINGS(tavolin_model_reader) {
    emscripten::class_<ModelReader>("TavolinModelReader")
        .function("text", &ModelReader::text)
        .function("calls", &ModelReader::calls)
        .function("resetCalls", &ModelReader::resetCalls);
}

std::string ModelReader::text(const std::string& name) const {
    const toolkit::TControl* control = form_->findControl(name);
    if (control == nullptr) return {};
    if (control->kind() != toolkit::ControlKind::Edit &&
        control->kind() != toolkit::ControlKind::ComboBox)
        return {};
    return toolkit::controlCast<toolkit::TTextControl>(*control).Text();
}

int ModelReader::calls(const std::string& recalculation) const {
    for (const form::Recalculation r : form::kRecalculations) {
        if (recalculationName(r) == recalculation) return (*calls_)[static_cast<std::size_t>(r)];
    }
    return -1;
}
