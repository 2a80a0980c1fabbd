#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "toolkit/keyboard.h"

// What the contract's cases do to a view and read from it: a user's keys,
// typing, pastes and clicks, and what the screen shows. Each back-end
// implements it over its real window, with the platform's own input events
// where the platform has them. Controls are named by their names in the form.
// Texts are UTF-8; a caret, a selection and a field's first shown character
// count UTF-16 code units, as all three platforms count them.
namespace view_contract {

// A field's own keys, which the window's rules leave to the platform's
// control.
enum class EditKey {
    Home,
    End,
    Backspace,
    Delete,
    Space,
    Enter,
    Escape,
    SelectAll,  // Ctrl+A
    Cut,        // Ctrl+X
    Paste,      // Ctrl+V
    Undo,       // Ctrl+Z
};

// The keys a case presses, as the platform's keyboard sends them to the
// control with the focus: a key of the window's rules or a field's own.
using Key = std::variant<toolkit::FormKey, EditKey>;

// The selected text of a field, from `start` up to `end`; both where the
// caret stands when nothing is selected.
struct Selection {
    int start = 0;
    int end = 0;
};

// Where a field marks its text as cut, with an ellipsis or the like: at its
// start, its end, both or neither.
enum class CutMark {
    None,
    Start,
    End,
    Both,
};

// A dialog that came up, as the user read it, and was closed with its OK
// button.
struct Dialog {
    std::string title;
    std::string text;
};

// Every read and action names a control of the form; an unknown name, or a
// control that cannot answer the read (the caret of a check box), throws
// std::invalid_argument. Each action returns once the window has taken it in.
class Probe {
public:
    virtual ~Probe() = default;

    virtual void press(Key key) = 0;
    // The characters one at a time, each as a keyboard layout sends it.
    virtual void type(std::string_view text) = 0;
    // Puts the text on the clipboard and presses the platform's paste key.
    virtual void paste(std::string_view text) = 0;
    // A click in the middle of the control; for a page, on its tab.
    virtual void click(std::string_view control) = 0;
    // The mouse over the middle of the control, the wheel turned by whole
    // notches, one event each: down (towards the user) when positive.
    virtual void wheel(std::string_view control, int notches) = 0;

    // The text the control shows.
    virtual std::string shown(std::string_view control) = 0;
    // Where the caret stands in a field.
    virtual int caret(std::string_view control) = 0;
    // What is selected in a field.
    virtual Selection selection(std::string_view control) = 0;
    // The character at the left edge of a field's text area, 0 when the field
    // shows its text from the start: a text longer than the field shows a
    // later one where the caret has scrolled it.
    virtual int firstShown(std::string_view control) = 0;
    // The name of the control with the keyboard focus, empty for none.
    virtual std::string focused() = 0;
    // How many objects of the window report the keyboard focus to assistive
    // tools, as the platform's accessibility reads them: one, always.
    virtual int focusedObjects() = 0;
    // What assistive tools read for the control: its name and its description.
    virtual std::string accessibleName(std::string_view control) = 0;
    virtual std::string accessibleDescription(std::string_view control) = 0;
    // The sides where a field, as it is drawn now, shows that its text is cut.
    virtual CutMark cutMark(std::string_view control) = 0;
    // The text a pointer resting over the control brings up, empty for none.
    virtual std::string tooltip(std::string_view control) = 0;
    virtual bool shownChecked(std::string_view control) = 0;
    virtual bool shownEnabled(std::string_view control) = 0;
    // The page on show. Where the tab marked as chosen is another page's, it
    // says so instead: the tab row and the page disagree.
    virtual std::string visiblePage() = 0;
    // The dialogs that came up since the last call, oldest first.
    virtual std::vector<Dialog> dialogs() = 0;

    // What the form behind the view holds: a text as the model has it, and
    // how often a page's recalculation (CalcBaudrate, CalcParameters,
    // CalcQuartz) ran since the count was last reset.
    virtual std::string modelText(std::string_view control) = 0;
    virtual int recalculations(std::string_view name) = 0;
    virtual void resetRecalculations() = 0;
};

// Made by each back-end's test program: a probe over a new program and its
// window, shown and active, as the user finds it at start.
std::unique_ptr<Probe> makeProbe();

}  // namespace view_contract
