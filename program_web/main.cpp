#include <emscripten/val.h>

#include <memory>
#include <string>

#include "form/program.h"
#include "program_web/address_inputs.h"
#include "program_web/model_reader.h"
#include "view_web/fault_dialog.h"
#include "view_web/window.h"

namespace {

// How long the inputs stay unchanged before the address shows them. Writing
// the address costs the page more than a keystroke's whole recalculation,
// and the browser takes only so many writes a second, after which it drops
// them: while the user types, the address waits.
constexpr int addressQuietMs = 150;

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
              [this](form::Recalculation recalculation) { ModelReader::count(calls_, recalculation); }),
          window_(std::make_unique<view_web::Window>(program_.form(), std::move(client))) {
        if (dialog_.showing()) window_->setFocusHeld(true);
        window_->show();
        emscripten::val::global("window").set(
            "tavolinModel", emscripten::val(ModelReader(program_.form(), calls_)));
        // A link's inputs are entered once the window shows, as the user
        // would enter them; from then on the address follows the inputs.
        shownInAddress_ = address_inputs::fragmentOf(program_.form());
        enterFragment();
        window_->setSettled([this] { inputsMayHaveChanged(); });
        const emscripten::val window = emscripten::val::global("window");
        listeners_.listen(window, "hashchange", [this](emscripten::val) { enterFragment(); });
        // A page left or put away shows its inputs at once, for its history
        // entry and for a copy of its address.
        listeners_.listen(window, "pagehide", [this](emscripten::val) { showInAddress(); });
        listeners_.listen(emscripten::val::global("document"), "visibilitychange",
                          [this](emscripten::val) { showInAddress(); });
    }

private:
    void enterFragment() {
        const std::string hash = view_web::fromJs(emscripten::val::global("location")["hash"]);
        if (hash.size() > 1 && hash.substr(1) != shownInAddress_)
            address_inputs::enter(program_.form(), std::string_view(hash).substr(1), *window_);
        showInAddress();
    }

    // Once armed, the timer runs until a whole quiet spell has passed; a
    // change meanwhile only marks it, so a keystroke costs no call to the page.
    void inputsMayHaveChanged() {
        changedLately_ = true;
        if (!addressTimerArmed_) armAddressTimer();
    }

    void armAddressTimer() {
        addressTimerArmed_ = true;
        changedLately_ = false;
        emscripten::val::global("setTimeout")(addressTimer_, emscripten::val(addressQuietMs));
    }

    void addressTimerRan() {
        addressTimerArmed_ = false;
        if (changedLately_)
            armAddressTimer();
        else
            showInAddress();
    }

    // The address's fragment replaced, not a new history entry, when the
    // inputs differ from those it shows.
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
    form::Program program_;
    std::unique_ptr<view_web::Window> window_;
    std::string shownInAddress_;
    emscripten::val addressTimer_ = view_web::callback([this] { addressTimerRan(); });
    bool addressTimerArmed_ = false;
    bool changedLately_ = false;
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
