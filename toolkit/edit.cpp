/*
 * Carries text changes into edit and combo boxes. User actions check that the control can be
 * edited, then call the class's own userChange under the application's guard. That stores the text
 * through storeText, which drops an equal text and notifies the observer, and runs OnChange last.
 */
#include "toolkit/edit.h"

#include "toolkit/application.h"

namespace toolkit {

bool TTextControl::storeText(std::string_view text) {
    if (text == text_) return false;
    text_.assign(text);
    changed(Change::Text);
    return true;
}

void TTextControl::runOnChange() {
    if (OnChange) OnChange(this);
}

bool TTextControl::userReplace(std::string_view text) {
    if (!userCanEdit()) return false;
    application().guard([&] { userChange(text); });
    return true;
}

bool TTextControl::userType(std::string_view characters) {
    if (!userCanEdit()) return false;
    std::string next;
    for (char c : characters) {
        // A handler may disable the box or rewrite its text between keystrokes.
        if (!userCanEdit()) return false;
        // Reading the text afresh keeps what a handler wrote: if OnChange turned "1" into "01",
        // typing "2" next gives "012".
        next = Text();
        next += c;
        application().guard([&] { userChange(next); });
    }
    return true;
}

bool TTextControl::userBackspace() {
    if (!userCanEdit()) return false;
    if (Text().empty()) return true;
    std::string next(Text(), 0, Text().size() - 1);
    application().guard([&] { userChange(next); });
    return true;
}

void TEdit::SetText(std::string_view text) {
    // An equal text stops here, so an OnChange that writes the same text back does not run itself
    // again.
    if (!storeText(text) || !OnChange) return;
    // Before the first showing a fault goes to the writer: one raised by a write in OnCreate ends
    // OnCreate at CreateForm's guard.
    if (hasBeenOnScreen())
        application().guard([&] { runOnChange(); });
    else
        runOnChange();
}

void TEdit::userChange(std::string_view text) {
    SetText(text);
}

void TComboBox::SetText(std::string_view text) {
    storeText(text);
}

void TComboBox::userChange(std::string_view text) {
    if (!storeText(text)) return;
    // The first equal entry wins: with "a", "b", "b" the text "b" gives 1, and a text outside the
    // list gives -1.
    itemIndex_ = -1;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (Items[i] == Text()) {
            itemIndex_ = static_cast<int>(i);
            break;
        }
    }
    runOnChange();
}

bool TComboBox::userPick(int index) {
    if (!userCanReach() || index < 0 || index >= static_cast<int>(Items.size())) return false;
    application().guard([&] {
        storeText(Items[static_cast<std::size_t>(index)]);
        // The index is taken as picked, not searched for, so the second of two equal entries keeps
        // its own index.
        itemIndex_ = index;
        runOnChange();
    });
    return true;
}

}  // namespace toolkit
