#include <emscripten/val.h>

#include <memory>
#include <string>

#include "form/program.h"
#include "program_web/address_inputs.h"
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
        // A link's inputs are entered once the window shows, as the user
        // would enter them; from then on the address follows the inputs.
        shownInAddress_ = address_inputs::fragmentOf(program_.form());
        enterFragment();
        window_->setSettled([this] { showInAddress(); });
        listeners_.listen(emscripten::val::global("window"), "hashchange",
                          [this](emscripten::val) { enterFragment(); });
    }

private:
    void enterFragment() {
        const std::string hash = view_web::fromJs(emscripten::val::global("location")["hash"]);
        if (hash.size() > 1 && hash.substr(1) != shownInAddress_)
            address_inputs::enter(program_.form(), std::string_view(hash).substr(1), *window_);
        showInAddress();
    }

    // The address's fragment replaced, not a new history entry, whenever
    // the inputs changed.
    void showInAddress() {
        std::string fragment = address_inputs::fragmentOf(program_.form());
        if (fragment == shownInAddress_) return;
        shownInAddress_ = std::move(fragment);
        emscripten::val::global("history").call<void>("replaceState", emscripten::val::null(),
                                                      emscripten::val(""),
                                                      emscripten::val("#" + shownInAddress_));
    }

    ModelReader::Calls calls_{};
    view_web::FaultDialog dialog_;
    Program program_;
    std::unique_ptr<view_web::Window> window_;
    std::string shownInAddress_;
    view_web::Listeners listeners_;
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
