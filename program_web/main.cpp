#include <emscripten/val.h>

#include <memory>

#include "form/program.h"
#include "program_web/model_reader.h"
#include "view_web/fault_dialog.h"
#include "view_web/window.h"

namespace {

// The program in the page: the form, its window in the page's client area
// and the fault report. A fault of start-up comes before the window exists;
// its report shows all the same, once start-up is over.
class Page {
public:
    explicit Page(emscripten::val client)
        : dialog_([this] {
              window_->setFocusHeld(false);
              window_->giveFocusBack();
          }),
          program_(
              [this](const toolkit::FaultReport& report) {
                  if (window_) window_->setFocusHeld(true);
                  dialog_.report(report);
              },
              [this](Recalculation recalculation) { ModelReader::count(calls_, recalculation); }),
          window_(std::make_unique<view_web::Window>(program_.form(), std::move(client))) {
        if (dialog_.showing()) window_->setFocusHeld(true);
        window_->show();
        emscripten::val::global("window").set(
            "tavolinModel", emscripten::val(ModelReader(program_.form(), calls_)));
    }

private:
    ModelReader::Calls calls_{};
    view_web::FaultDialog dialog_;
    Program program_;
    std::unique_ptr<view_web::Window> window_;
};

}  // namespace

int main() {
    const emscripten::val client =
        emscripten::val::global("document")
            .call<emscripten::val>("getElementById", emscripten::val("client"));
    // The page lives as long as the browser shows it: main returns, the
    // program stays and answers the page's events.
    new Page(client);
    return 0;
}
