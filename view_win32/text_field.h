#pragma once

#include "toolkit/edit.h"
#include "view_win32/binding.h"
#include "view_win32/clipped_text.h"

namespace view_win32 {

// An edit box, or a combo box with its edit field: the model owns the text.
// Every change the user makes reaches the model as one replacement of the
// whole text, and the field then shows the text the model holds.
class TextField : public NativeControl {
public:
    void sync(toolkit::Change change) override;
    // The whole text is selected as the focus enters by a key.
    void tabbedInto() override { select(0, -1); }
    // The field marked its text as cut when it last painted.
    bool markedCut() const { return clipped_.markedCut(); }

protected:
    TextField(toolkit::TTextControl& field, const Site& site)
        : NativeControl(field, site), field_(field) {}

    // The user changed the text in the native field.
    void takeUserText();
    // Shows the model's text unless the field shows it already. Where the
    // user types, the caret stays at the end when it was there (typing on),
    // else keeps its place.
    void showModelText();

    // The edit window of the field shows its text from the start without the
    // focus, marked where it is cut.
    void clipText(HWND edit);

    // The selection of the native field; an end of -1 selects to the end.
    virtual void selection(DWORD& start, DWORD& end) const = 0;
    virtual void select(int start, int end) = 0;
    // The platform's focus is in the field.
    virtual bool holds(HWND focus) const { return focus == hwnd_; }

private:
    toolkit::TTextControl& field_;
    ClippedText clipped_;
};

}  // namespace view_win32
