#include "tests/view_contract/runner.h"

#include <deque>
#include <stdexcept>

namespace view_contract {

namespace {

std::string quoted(const std::string& text) {
    return '"' + text + '"';
}

class Run {
public:
    explicit Run(Probe& probe) : probe_(probe) {}

    void step(const Step& s) {
        step_ = &s;
        try {
            act(s);
        } catch (const std::invalid_argument& e) {
            fail(e.what());
        }
        for (Dialog& d : probe_.dialogs())
            pending_.push_back(std::move(d));
        // Whatever the step did, a screen reader finds the focus in one place.
        if (const int focused = probe_.focusedObjects(); focused != 1)
            fail(std::to_string(focused) + " objects report the focus");
    }

    std::vector<std::string> finish() {
        for (const Dialog& d : pending_)
            failures_.push_back("a dialog no case line expected: " + quoted(d.title) + " " +
                                quoted(d.text));
        // Moves the list out, so finish() is called once, after the last step.
        return std::move(failures_);
    }

private:
    void act(const Step& s) {
        switch (s.action) {
            case Action::Press:
                probe_.press(s.key);
                break;
            case Action::Type:
                probe_.type(s.text);
                break;
            case Action::Paste:
                probe_.paste(s.text);
                break;
            case Action::Click:
                probe_.click(s.names[0]);
                break;
            case Action::Wheel:
                probe_.wheel(s.names[0], s.number);
                break;
            case Action::Walk:
                for (const std::string& name : s.names) {
                    probe_.press(s.key);
                    const std::string focus = probe_.focused();
                    if (focus != name) {
                        fail("at " + name + " the focus is on " + quoted(focus));
                        break;
                    }
                }
                break;
            case Action::ResetCalls:
                probe_.resetRecalculations();
                break;
            case Action::ExpectShown:
                expectText(probe_.shown(s.names[0]));
                break;
            case Action::ExpectModel:
                expectText(probe_.modelText(s.names[0]));
                break;
            case Action::ExpectName:
                expectText(probe_.accessibleName(s.names[0]));
                break;
            case Action::ExpectDescription:
                expectText(probe_.accessibleDescription(s.names[0]));
                break;
            case Action::ExpectTooltip:
                expectText(probe_.tooltip(s.names[0]));
                break;
            case Action::ExpectCut:
                if (const CutMark found = probe_.cutMark(s.names[0]); found != s.mark)
                    fail(std::string(cutMarkName(found)));
                break;
            case Action::ExpectCaret:
                expectNumber(probe_.caret(s.names[0]));
                break;
            case Action::ExpectSelection: {
                const Selection found = probe_.selection(s.names[0]);
                if (found.start != s.number || found.end != s.end)
                    fail(std::to_string(found.start) + " " + std::to_string(found.end));
                break;
            }
            case Action::ExpectStart:
                expectNumber(probe_.firstShown(s.names[0]));
                break;
            case Action::ExpectCalls:
                expectNumber(probe_.recalculations(s.names[0]));
                break;
            case Action::ExpectFocus:
                expectName(probe_.focused());
                break;
            case Action::ExpectPage:
                expectName(probe_.visiblePage());
                break;
            case Action::ExpectEnabled:
            case Action::ExpectDisabled:
                for (const std::string& name : s.names)
                    if (probe_.shownEnabled(name) != (s.action == Action::ExpectEnabled))
                        fail(name + " is not");
                break;
            case Action::ExpectChecked:
            case Action::ExpectUnchecked:
                for (const std::string& name : s.names)
                    if (probe_.shownChecked(name) != (s.action == Action::ExpectChecked))
                        fail(name + " is not");
                break;
            case Action::ExpectDialog:
                expectDialog();
                break;
        }
    }

    void expectText(const std::string& found) {
        if (found != step_->text) fail(quoted(found));
    }
    void expectNumber(int found) {
        if (found != step_->number) fail(std::to_string(found));
    }
    void expectName(const std::string& found) {
        // A page read that reports a tab and page in disagreement fails here like any wrong name,
        // and its text appears in the message.
        if (found != step_->names[0]) fail(quoted(found));
    }
    void expectDialog() {
        // Dialogs still held by the probe join the back of the queue, behind those from earlier
        // steps.
        for (Dialog& d : probe_.dialogs())
            pending_.push_back(std::move(d));
        if (pending_.empty()) return fail("no dialog came");
        const Dialog d = pending_.front();
        // Removed before the comparison, so a dialog with the wrong text fails once here and is
        // not reported again by finish().
        pending_.pop_front();
        if (d.title != step_->text || d.text != step_->detail)
            fail(quoted(d.title) + " " + quoted(d.text));
    }

    void fail(const std::string& what) {
        failures_.push_back("line " + std::to_string(step_->line) + ": " + step_->source + ": " +
                            what);
    }

    Probe& probe_;
    const Step* step_ = nullptr;
    std::deque<Dialog> pending_;
    std::vector<std::string> failures_;
};

}  // namespace

// An empty result means the case passed.
std::vector<std::string> runCase(const Case& c, Probe& probe) {
    Run run(probe);
    for (const Step& s : c.steps)
        run.step(s);
    return run.finish();
}

}  // namespace view_contract
