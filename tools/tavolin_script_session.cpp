#include "tools/tavolin_script_session.h"

#include <string_view>

#include "toolkit/control_cast.h"
#include "tools/tavolin_script_state.h"

namespace script {

namespace {

using toolkit::ControlKind;

// The kind of control with its article, for messages.
std::string_view kindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Form:
            return "a form";
        case ControlKind::Label:
            return "a label";
        case ControlKind::Edit:
            return "an edit box";
        case ControlKind::CheckBox:
            return "a check box";
        case ControlKind::RadioButton:
            return "a radio button";
        case ControlKind::GroupBox:
            return "a group box";
        case ControlKind::ComboBox:
            return "a combo box";
        case ControlKind::PageControl:
            return "a page control";
        case ControlKind::TabSheet:
            return "a tab sheet";
        case ControlKind::StringGrid:
            return "a string grid";
    }
    // The switch has no default label, so a compiler can warn about a kind that lacks a case; this
    // return serves a value outside the enumeration.
    return "a control";
}

// The kinds of control a verb acts on, for the message about a wrong one.
std::string_view wantedKinds(Verb verb) {
    switch (verb) {
        case Verb::Type:
        case Verb::Keys:
        case Verb::Backspace:
            return "an edit box or combo box";
        case Verb::Click:
            return "a check box or radio button";
        case Verb::Pick:
            return "a combo box";
        case Verb::Page:
            return "a tab sheet";
        case Verb::Cell:
        case Verb::Drag:
        case Verb::GridKey:
            return "a string grid";
        case Verb::Focus:
            return "a control that takes the focus";
        // perform returns before it asks for the kinds of these three verbs, as they are not aimed
        // at a named control.
        case Verb::Key:
        case Verb::State:
        case Verb::Focused:
            break;
    }
    return "a control";
}

// Guards the casts in act: a verb and kind let through here must be a pair that act casts
// correctly, so the two switches have to change together. wantedKinds puts the same rule into
// words and has to follow as well.
bool kindFits(Verb verb, ControlKind kind) {
    switch (verb) {
        case Verb::Type:
        case Verb::Keys:
        case Verb::Backspace:
            return kind == ControlKind::Edit || kind == ControlKind::ComboBox;
        case Verb::Click:
            return kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
        case Verb::Pick:
            return kind == ControlKind::ComboBox;
        case Verb::Page:
            return kind == ControlKind::TabSheet;
        case Verb::Cell:
        case Verb::Drag:
        case Verb::GridKey:
            return kind == ControlKind::StringGrid;
        case Verb::Focus:
            return toolkit::takesFocus(kind);
        case Verb::Key:
        case Verb::State:
        case Verb::Focused:
            break;
    }
    return false;
}

// Why the user cannot act on the control now, for a refused action; an edit
// box can also refuse an edit for being read-only.
std::string whyUnreachable(const toolkit::TControl& control, bool editing) {
    const toolkit::TControl* blocker = control.reachBlocker();
    if (blocker == &control.form() && !control.form().Showing()) return "the window is not shown";
    if (editing && control.kind() == ControlKind::Edit &&
        toolkit::controlCast<toolkit::TEdit>(control).ReadOnly)
        return control.Name() + " is read-only";
    if (blocker == nullptr) return "the user cannot reach " + control.Name();
    if (!blocker->Enabled())
        return blocker == &control ? blocker->Name() + " is disabled"
                                   : "its parent " + blocker->Name() + " is disabled";
    return "its page " + blocker->Name() + " is not showing";
}

// Does the action on a control of a kind that fits the verb; false when the
// user could not do it.
bool act(const Command& command, toolkit::TControl& control) {
    switch (command.verb) {
        case Verb::Type:
            return toolkit::controlCast<toolkit::TTextControl>(control).userReplace(command.text);
        case Verb::Keys:
            return toolkit::controlCast<toolkit::TTextControl>(control).userType(command.text);
        case Verb::Backspace:
            return toolkit::controlCast<toolkit::TTextControl>(control).userBackspace();
        case Verb::Click:
            if (control.kind() == ControlKind::CheckBox)
                return toolkit::controlCast<toolkit::TCheckBox>(control).userClick();
            return toolkit::controlCast<toolkit::TRadioButton>(control).userClick();
        case Verb::Pick:
            return toolkit::controlCast<toolkit::TComboBox>(control).userPick(command.index);
        case Verb::Page: {
            auto& page = toolkit::controlCast<toolkit::TTabSheet>(control);
            return page.PageControl().userSelectPage(page);
        }
        case Verb::Cell:
            return toolkit::controlCast<toolkit::TStringGrid>(control).userMouseDown(command.col,
                                                                                     command.row);
        case Verb::Drag:
            return toolkit::controlCast<toolkit::TStringGrid>(control).userDrag(command.col,
                                                                                command.row);
        case Verb::GridKey:
            return toolkit::controlCast<toolkit::TStringGrid>(control).userKey(command.key);
        case Verb::Focus:
            return control.form().userFocus(control);
        case Verb::Key:
        case Verb::State:
        case Verb::Focused:
            break;
    }
    return true;
}

}  // namespace

Session::Session()
    : program_([this](const toolkit::FaultReport& report) { faults_.push_back(report.text); },
               [this](form::Recalculation recalculation) { calls_.push_back(recalculation); }) {
    program_.form().Show();
}

std::optional<std::string> Session::perform(const Command& command) {
    if (command.verb == Verb::State || command.verb == Verb::Focused) return std::nullopt;
    // A key on the focused control: one the rules leave to the control does nothing.
    if (command.verb == Verb::Key) {
        form().userKey(command.formKey);
        return std::nullopt;
    }
    toolkit::TControl* control = form().findControl(command.name);
    if (control == nullptr) return "no control is named " + command.name;
    if (!kindFits(command.verb, control->kind()))
        return command.name + " is " + std::string(kindName(control->kind())) + ", not " +
               std::string(wantedKinds(command.verb));
    if (command.verb == Verb::Pick) {
        const auto& combo = toolkit::controlCast<toolkit::TComboBox>(*control);
        const int count = static_cast<int>(combo.Items.size());
        if (command.index < 0 || command.index >= count)
            return command.name + " has no entry " + std::to_string(command.index) +
                   " (entries 0 to " + std::to_string(count - 1) + ")";
    }
    if (act(command, *control)) return std::nullopt;
    // A page is chosen on its page control's tab row, which is what the user could not reach.
    const toolkit::TControl& reached =
        command.verb == Verb::Page
            ? toolkit::controlCast<toolkit::TTabSheet>(*control).PageControl()
            : *control;
    const bool editing =
        command.verb == Verb::Type || command.verb == Verb::Keys || command.verb == Verb::Backspace;
    return std::string(verbWord(command.verb)) + " " + command.name +
           " refused: " + whyUnreachable(reached, editing);
}

// Leaves faults_ and calls_ alone, so a focused line between two state lines takes no reports away
// from the second.
nlohmann::ordered_json Session::focusState() {
    return focusJson(form());
}

// The object is built before the lists are cleared, because stateJson reads them by reference. A
// second call with no report in between has empty faults and calls.
nlohmann::ordered_json Session::takeState() {
    nlohmann::ordered_json state = stateJson(form(), faults_, calls_);
    faults_.clear();
    calls_.clear();
    return state;
}

}  // namespace script
