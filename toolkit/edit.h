#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/control.h"

namespace toolkit {

// What a field's text usually is, for a view that offers a keyboard to fit
// (a phone's): any text, a decimal number, a whole number in decimal.
enum class TextInput {
    Text,
    Decimal,
    Whole,
};

// A control with a text the user can edit. Texts are bytes, kept unchanged.
class TTextControl : public TControl {
public:
    const std::string& Text() const { return text_; }
    TNotifyEvent OnChange;
    TextInput Input = TextInput::Text;

    // The user replaces the whole text in one change (a paste over the
    // selection). False when the user cannot edit the control now.
    bool userReplace(std::string_view text);
    // The user types the characters one at a time at the end, one change each.
    bool userType(std::string_view characters);
    // The user deletes the last character.
    bool userBackspace();

    virtual bool userCanEdit() const { return userCanReach(); }

protected:
    TTextControl(ControlKind kind, TControl& parent, std::string name)
        : TControl(kind, parent, std::move(name)) {}

    // Stores a text; false when it equals the current one.
    bool storeText(std::string_view text);
    // A change made by the user; each is a point at which a fault stops.
    virtual void userChange(std::string_view text) = 0;
    void runOnChange();

private:
    std::string text_;
};

class TEdit : public TTextControl {
public:
    TEdit(TControl& parent, std::string name)
        : TTextControl(ControlKind::Edit, parent, std::move(name)) {}

    bool ReadOnly = false;

    // A text that differs runs OnChange once before this returns. When the box
    // has been on the screen, a fault in that OnChange is reported here and the
    // writer goes on.
    void SetText(std::string_view text);

    bool userCanEdit() const override { return !ReadOnly && userCanReach(); }

protected:
    void userChange(std::string_view text) override;
};

// A drop-down combo box that also accepts typing.
class TComboBox : public TTextControl {
public:
    TComboBox(TControl& parent, std::string name)
        : TTextControl(ControlKind::ComboBox, parent, std::move(name)) {}

    std::vector<std::string> Items;
    int DropDownCount = 8;
    int ItemIndex() const { return itemIndex_; }

    // The form description's text: runs nothing.
    void SetText(std::string_view text);

    // The user picks entry `index` of the list: the text becomes the entry's,
    // and OnChange runs even when the text stays the same.
    bool userPick(int index);

protected:
    void userChange(std::string_view text) override;

private:
    int itemIndex_ = -1;
};

}  // namespace toolkit
