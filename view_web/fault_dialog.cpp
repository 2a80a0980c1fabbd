#include "view_web/fault_dialog.h"

#include "view_web/keys.h"

namespace view_web {

namespace {
// The stop sign: a red octagon with a white cross.
constexpr const char* stopSign =
    "<svg viewBox='0 0 32 32' width='32' height='32' aria-hidden='true'>"
    "<path d='M10 1h12l9 9v12l-9 9H10l-9-9V10z' fill='#d32f2f' stroke='#8e1b1b'/>"
    "<path d='M10.5 10.5l11 11m0-11l-11 11' stroke='#fff' stroke-width='3.2' "
    "stroke-linecap='round'/></svg>";
}  // namespace

FaultDialog::FaultDialog(std::function<void()> closed) : closed_(std::move(closed)) {}

void FaultDialog::build() {
    built_ = true;
    dialog_ = makeElement("dialog", "fault");
    title_ = makeElement("div", "fault-title");
    text_ = makeElement("p", "fault-text");
    ok_ = makeElement("button", "fault-ok");
    setAttribute(dialog_, "role", "alertdialog");
    setAttribute(dialog_, "aria-labelledby", "fault-title");
    setAttribute(dialog_, "aria-describedby", "fault-text");
    setProperty(title_, "id", "fault-title");
    setProperty(text_, "id", "fault-text");
    val body = makeElement("div", "fault-body");
    val sign = makeElement("span", "fault-sign");
    sign.set("innerHTML", val(stopSign));
    body.call<void>("append", sign, text_);
    setProperty(ok_, "type", "button");
    ok_.set("textContent", val("OK"));
    val buttons = makeElement("div", "fault-buttons");
    append(buttons, ok_);
    dialog_.call<void>("append", title_, body, buttons);
    document()["body"].call<void>("append", dialog_);

    listeners_.listen(ok_, "click", [this](val) { dialog_.call<void>("close"); });
    // OK is the only control: Tab stays on it, Enter and Escape close the
    // report wherever its focus is, and a press elsewhere leaves the focus on OK.
    listeners_.listen(dialog_, "keydown", [this](val event) {
        const std::optional<ReportKey> key = reportKey(keyPress(event));
        if (!key) return;
        event.call<void>("preventDefault");
        if (*key == ReportKey::Close) dialog_.call<void>("close");
    });
    listeners_.listen(dialog_, "mousedown", [this](val event) {
        if (!event["target"].strictlyEquals(ok_)) event.call<void>("preventDefault");
    });
    listeners_.listen(dialog_, "close", [this](val) {
        showing_ = false;
        if (!waiting_.empty()) {
            showNext();
            return;
        }
        closed_();
    });
}

void FaultDialog::report(const toolkit::FaultReport& report) {
    waiting_.push(report);
    if (showing_ || scheduled_) return;
    scheduled_ = true;
    if (showLater_.isUndefined()) showLater_ = callback([this] { showNext(); });
    // A microtask runs once the event handler that raised the fault has
    // returned, before the browser takes the next event.
    val::global("queueMicrotask")(showLater_);
}

void FaultDialog::showNext() {
    scheduled_ = false;
    if (showing_ || waiting_.empty()) return;
    const toolkit::FaultReport report = waiting_.take();
    if (!built_) build();
    setProperty(title_, "textContent", report.title);
    setProperty(text_, "textContent", report.text);
    showing_ = true;
    dialog_.call<void>("showModal");
    ok_.call<void>("focus");
}

}  // namespace view_web
