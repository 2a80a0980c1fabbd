#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/string_grid.h"

// The window's keyboard rules as queries of the control tree: which controls
// take the focus, the order Tab visits them in, and which of them the user
// can reach now. The form's keys (TForm::userKey) are built on these; a view
// only maps its platform's keys to them and moves its focus where the form
// says.
namespace toolkit {

class TForm;

// The keys of the window's keyboard rules. Each view maps its platform's
// keys to them, as it maps the grid's keys to GridKey.
enum class FormKey {
    Tab,
    ShiftTab,
    CtrlTab,
    CtrlShiftTab,
    Left,
    Right,
    Up,
    Down,
};

// The names of the keys, the one list that scripts and the views' tests
// read them from: `name` as the driver's scripts write it ("CtrlShiftTab"),
// `keystroke` as the keyboard reads, modifiers joined with '+'
// ("Ctrl+Shift+Tab"). Messages that list the names keep this order.
struct FormKeyName {
    FormKey key;
    std::string_view name;
    std::string_view keystroke;
};
std::span<const FormKeyName> formKeyNames();

struct GridKeyName {
    GridKey key;
    std::string_view name;
};
std::span<const GridKeyName> gridKeyNames();

// The kinds that take the keyboard focus: the fields, the buttons, the grid
// and the page control, whose tab row holds the focus for its tabs.
bool takesFocus(ControlKind kind);

// The children of a control in tab order: by TabOrder, those without one
// (labels) last, each group in the order the controls were made.
std::vector<TControl*> inTabOrder(const TControl& parent);

// Every control below `root` that takes the focus, in the order Tab visits
// them: a page control, then the controls of its pages, page by page; the
// controls of a group box where the group box stands.
std::vector<TControl*> tabOrder(const TControl& root);

// True when the user can give the control the focus now: it takes the focus
// and the user can reach it.
bool canFocus(const TControl& control);

// True when Tab stops at the control: it can take the focus and, of a group
// of radio buttons, it is the checked one.
bool isTabStop(const TControl& control);

// The tab stop after `from` (before it, backward) in the tab order below
// `root`, round at the ends; from nullptr, or from a control outside that
// order, the first (the last). Nullptr when there is none.
TControl* nextTabStop(const TControl& root, const TControl* from, bool backward);

// The first tab stop below `root`, or nullptr.
TControl* firstTabStop(const TControl& root);

// The kinds that show a text the user can select: the edit boxes and the
// combo box.
bool isTextField(ControlKind kind);

// True when the focus's coming to the form's ActiveControl selects its whole
// text: a text field the focus reached by a key of the window's rules (a page
// Ctrl+Tab shows, as well as Tab). A click leaves the caret where it falls.
bool selectsTextOnFocus(const TForm& form);

// True when a control of this kind shows its text from the first character
// once it has lost the focus, wherever the caret left it: a long text would
// else go on showing the end the caret scrolled to, and read as another
// number.
bool showsTextFromStartWithoutFocus(ControlKind kind);

// True when `control` is `ancestor` or stands inside it.
bool isWithin(const TControl& control, const TControl& ancestor);

}  // namespace toolkit
