#pragma once

#include "toolkit/control.h"

namespace view_support {

// What shows one control of the model on a platform (a widget, a native
// window, an element). A binding is made showing its control as it is then,
// its enabled state included; after that the view tree hands it each change
// of its control, one by one, as the model reports them.
class Binding {
public:
    virtual ~Binding() = default;

    // Shows the control's new enabled state (Change::Enabled). The binding
    // shows it, not the view: a field greys its caption too, a list closes.
    virtual void syncEnabled(bool enabled) = 0;
    // Shows any other change of the control: Text, Checked, ActivePage,
    // Cells, RowCount, CurrentCell; never Enabled and never Focus, which the
    // view shows for the window as a whole. A change the binding shows
    // nothing of is ignored. The page of a page control's new active page is
    // built before ActivePage comes. A binding may collect what it shows
    // (the grid's cells) and show it at flush().
    virtual void sync(toolkit::Change change) = 0;
    // Shows what the binding collected since the last user action; called
    // once per action, as it settles, before the focus is shown. The binding
    // flushes itself, nobody else does.
    virtual void flush() {}
};

}  // namespace view_support
