#pragma once

#include <functional>
#include <string>

#include "toolkit/edit.h"
#include "view_web/binding.h"
#include "view_web/text_width.h"

namespace view_web {

// An <input> whose text the model owns. Every change the user makes (typing,
// deleting, pasting, cutting, undo) reaches the model as one replacement of
// the whole text; an IME's composition reaches it once it ends. A text the
// model then holds instead shows at once with the caret where the user put
// it; a text the program wrote shows from its first character. A text wider
// than the field ends in an ellipsis while the field has no focus (the style
// sheet's), and the whole of it is the field's tooltip; assistive tools read
// the whole value in any case.
class FieldInput {
public:
    FieldInput(val input, toolkit::TTextControl& control, Settler& settler, Listeners& listeners,
               const WindowFont& font);

    val input() const { return input_; }
    void showModelText();
    // The width the field gives its text, in pixels.
    void setRoom(int room);

private:
    void userEdit(std::string typed);
    void markCut();

    val input_;
    toolkit::TTextControl& control_;
    Settler& settler_;
    const WindowFont& font_;
    int room_ = 0;
    bool cut_ = false;
    bool handling_ = false;
    bool pending_ = false;
};

class EditBox : public Binding {
public:
    EditBox(toolkit::TEdit& edit, Settler& settler, const WindowFont& font);

    val element() const override { return field_.input(); }
    void syncEnabled(bool enabled) override;
    void sync(toolkit::Change change) override;
    void placed(int width, int height) override;

private:
    toolkit::TEdit& edit_;
    Listeners listeners_;
    FieldInput field_;
};

// The drop-down combo box that also takes typing: an input with the role
// combobox and a list of its own, DropDownCount rows high. Alt+Down and F4
// open and close the list; in the open list the arrows move, Enter picks and
// Escape closes; on the closed box Up and Down pick the entry before or after.
class ComboBox : public Binding {
public:
    ComboBox(toolkit::TComboBox& combo, Settler& settler, const WindowFont& font);

    val element() const override { return box_; }
    val focusElement() const override { return field_.input(); }
    void syncEnabled(bool enabled) override;
    void sync(toolkit::Change change) override;
    void placed(int width, int height) override;

private:
    void fillList();
    void open();
    void close();
    void markActive(int index);
    void pick(int index);
    void key(val event);

    toolkit::TComboBox& combo_;
    Settler& settler_;
    int rowHeight_;
    Listeners listeners_;
    val box_;
    FieldInput field_;
    val button_;
    val list_;
    bool open_ = false;
    bool filled_ = false;
    int active_ = -1;
};

}  // namespace view_web
