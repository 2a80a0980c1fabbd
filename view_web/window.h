#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "toolkit/toolkit.h"
#include "view_support/design.h"
#include "view_support/view_tree.h"
#include "view_web/binding.h"
#include "view_web/text_width.h"

namespace view_web {

// The window of a form in a page: one element per control in `client`, at
// the control's place, each kept in step with its control. It knows no
// control by name: all it shows comes from the form. The controls of a page
// other than the one on show get their elements when the page is first
// shown. The keyboard focus is the form's: every key of the window's rules
// goes to it, and the window puts the page's focus where the form says.
//
// Keys: Tab and Shift+Tab; the arrows on a radio button and on the tab row;
// Ctrl+Tab and Ctrl+Shift+Tab where the browser passes them on, and
// Alt+PageDown and Alt+PageUp, which it always does, for the next and
// previous page.
class Window : private toolkit::ControlObserver,
               public Settler,
               private view_support::BindingFactory<Binding> {
public:
    Window(toolkit::TForm& form, val client);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The form's first showing: the controls reach the screen and the focus
    // goes to the first tab stop.
    void show();
    // The page's focus on the element of the form's focused control, unless
    // a dialog holds it.
    void showFocus();
    // The focus given again to the form's focused control, as after a
    // dialog: the browser may have put it back already, but not for editing.
    void giveFocusBack();
    void setFocusHeld(bool held) { focusHeld_ = held; }
    // Called after every user action, once the screen shows what it changed.
    void setSettled(std::function<void()> settled) { settled_ = std::move(settled); }

    void reportFocus() override;
    void settle() override;

private:
    void controlChanged(toolkit::TControl& control, toolkit::Change change) override;
    Binding* make(toolkit::TControl& control) override;
    void settleFocus() override { showFocus(); }
    std::unique_ptr<Binding> makeBinding(toolkit::TControl& control);
    // The element the element of a control goes in.
    val containerOf(const toolkit::TControl& control) const;
    void place(const toolkit::TControl& control, Binding& binding) const;
    void name(const toolkit::TControl& control, Binding& binding) const;
    toolkit::TControl* controlOf(val element) const;
    void key(val event);
    void press(val event);
    void pressOutside(val event);
    void buildHiddenPages();

    toolkit::TForm& form_;
    const view_support::Design design_;
    WindowFont font_;
    view_support::Scale scale_;
    val client_;
    Listeners listeners_;
    std::vector<std::unique_ptr<Binding>> owned_;
    view_support::ViewTree<Binding> tree_{*this};
    std::function<void()> settled_;
    bool focusHeld_ = false;
    bool complete_ = false;
};

}  // namespace view_web
