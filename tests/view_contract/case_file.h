#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/view_contract/probe.h"

// The contract's cases as cases.txt writes them (see README.md): each a
// fresh window, a list of steps and the expectations between them.
namespace view_contract {

enum class Action {
    Press,
    Type,
    Paste,
    Click,
    Wheel,
    Walk,
    ResetCalls,
    ExpectShown,
    ExpectModel,
    ExpectCaret,
    ExpectSelection,
    ExpectStart,
    ExpectFocus,
    ExpectPage,
    ExpectName,
    ExpectDescription,
    ExpectTooltip,
    ExpectCut,
    ExpectEnabled,
    ExpectDisabled,
    ExpectChecked,
    ExpectUnchecked,
    ExpectCalls,
    ExpectDialog,
};

struct Step {
    int line = 0;
    // The line as written, for the messages of a failure.
    std::string source;
    Action action = Action::Press;
    Key key = toolkit::FormKey::Tab;
    // The controls a step names; a recalculation's name for `expect calls`.
    std::vector<std::string> names;
    std::string text;
    // A dialog's text; the title is `text`.
    std::string detail;
    // A caret, a count, a first shown character, notches of the wheel; a
    // selection's start.
    int number = 0;
    // A selection's end.
    int end = 0;
    CutMark mark = CutMark::None;
};

struct Case {
    std::string name;
    int line = 0;
    std::vector<Step> steps;
};

struct CaseFile {
    std::vector<Case> cases;
    // "line N: what is wrong", one per line that could not be read.
    std::vector<std::string> errors;
};

CaseFile parseCases(std::string_view text);

// The mark of a name as cases write it ("end"), if there is one.
std::optional<CutMark> cutMarkNamed(std::string_view name);
std::string_view cutMarkName(CutMark mark);

// The key of a name as cases write it ("Ctrl+Shift+Tab"), if there is one.
std::optional<Key> keyNamed(std::string_view name);

}  // namespace view_contract
