#include "view_web/fields.h"

#include <algorithm>

#include "toolkit/field_names.h"
#include "view_web/keys.h"

namespace view_web {

namespace {
// The frame and the inner margins of a field, and the room a combo box's
// button takes beside its text, as the style sheet draws them.
constexpr int fieldMargins = 2 * 1 + 2 * 2;
constexpr int comboButton = 14;
}  // namespace

FieldInput::FieldInput(val input, toolkit::TTextControl& control, Settler& settler,
                       Listeners& listeners, const WindowFont& font)
    : input_(std::move(input)), control_(control), settler_(settler), font_(font) {
    setProperty(input_, "type", "text");
    setFlag(input_, "spellcheck", false);
    setAttribute(input_, "autocomplete", "off");
    // The keyboard a phone offers for the field.
    switch (control.Input) {
        case toolkit::TextInput::Decimal:
            setAttribute(input_, "inputmode", "decimal");
            break;
        case toolkit::TextInput::Whole:
            setAttribute(input_, "inputmode", "numeric");
            break;
        case toolkit::TextInput::Text:
            break;
    }
    setProperty(input_, "value", control.Text());
    listeners.listen(input_, "input", [this](val event) {
        // The composition's steps are not the user's text yet.
        if (std::optional<std::string> text = editedText(event, input_)) userEdit(std::move(*text));
    });
    listeners.listen(input_, "compositionend", [this](val) { userEdit(fromJs(input_["value"])); });
}

void FieldInput::userEdit(std::string typed) {
    handling_ = true;
    act(settler_, [&] { return control_.userReplace(typed); });
    handling_ = false;
    const bool pending = pending_;
    pending_ = false;
    if (!pending) {
        markCut();
        return;
    }
    // The model holds another text than the user's: it shows with the caret
    // where the user left it, at the end when it was there.
    if (changeValueKeepingCaret(input_, control_.Text())) markCut();
}

void FieldInput::setRoom(int room) {
    room_ = room;
    markCut();
}

void FieldInput::markCut() {
    const std::string& text = control_.Text();
    const bool cut = room_ > 0 && !font_.fits(text, room_);
    if (cut) {
        setAttribute(input_, "title", text);
    } else if (cut_) {
        input_.call<void>("removeAttribute", val("title"));
    }
    cut_ = cut;
}

void FieldInput::showModelText() {
    if (handling_) {
        pending_ = true;
        return;
    }
    // The caret to the start shows the text from there. Nothing here asks for
    // the layout (as the box's scroll position would), which a write of many
    // fields at once would otherwise redo for each.
    if (changeValue(input_, control_.Text())) markCut();
}

EditBox::EditBox(toolkit::TEdit& edit, Settler& settler, const WindowFont& font)
    : edit_(edit), field_(makeElement("input", "edit"), edit, settler, listeners_, font) {
    setFlag(field_.input(), "readOnly", edit.ReadOnly);
}

void EditBox::placed(int width, int /*height*/) {
    field_.setRoom(width - fieldMargins);
}

void EditBox::sync(toolkit::Change change) {
    if (change == toolkit::Change::Text) field_.showModelText();
}

void EditBox::syncEnabled(bool /*enabled*/) {
    setFlag(field_.input(), "disabled", !edit_.Enabled());
}

ComboBox::ComboBox(toolkit::TComboBox& combo, Settler& settler, const WindowFont& font)
    : combo_(combo),
      settler_(settler),
      rowHeight_(font.lineHeight() + 2),
      box_(makeElement("div", "combo")),
      field_(makeElement("input", "edit"), combo, settler, listeners_, font),
      button_(makeElement("span", "combo-button")),
      list_(makeElement("div", "combo-list")) {
    const std::string listId = combo.Name() + "-list";
    val input = field_.input();
    setAttribute(input, "role", "combobox");
    setAttribute(input, "aria-expanded", "false");
    setAttribute(input, "aria-controls", listId);
    setAttribute(input, "aria-autocomplete", "none");
    setAttribute(button_, "aria-hidden", "true");
    setProperty(list_, "id", listId);
    setAttribute(list_, "role", "listbox");
    setAttribute(list_, "aria-label", toolkit::fieldName(combo).name);
    setFlag(list_, "hidden", true);
    setNumber(list_, "tabIndex", -1);
    setPixels(list_, "maxHeight", combo.DropDownCount * rowHeight_ + 2);
    // The press keeps the focus in the box; the release picks.
    listeners_.listen(list_, "mousedown", [](val event) { event.call<void>("preventDefault"); });
    listeners_.listen(list_, "click", [this](val event) {
        const val option = event["target"].call<val>("closest", val("[role=option]"));
        if (option.isNull()) return;
        pick(std::stoi(option["dataset"]["index"].as<std::string>()));
        close();
    });
    box_.call<void>("append", input, button_, list_);
    listeners_.listen(button_, "mousedown", [this](val event) {
        event.call<void>("preventDefault");
        if (!combo_.userCanEdit()) return;
        field_.input().call<void>("focus");
        open_ ? close() : open();
    });
    listeners_.listen(input, "keydown", [this](val event) { key(std::move(event)); });
    listeners_.listen(input, "blur", [this](val) { close(); });
}

void ComboBox::sync(toolkit::Change change) {
    if (change == toolkit::Change::Text) field_.showModelText();
}

void ComboBox::syncEnabled(bool enabled) {
    setFlag(field_.input(), "disabled", !enabled);
    toggleClass(box_, "disabled", !enabled);
    if (!enabled) close();
}

void ComboBox::placed(int width, int /*height*/) {
    field_.setRoom(width - fieldMargins - comboButton);
}

// The entries get their elements when the list first opens, not at start.
void ComboBox::fillList() {
    if (filled_) return;
    // The entries are built once, so Items has to be complete before the list first opens.
    filled_ = true;
    const std::string listId = combo_.Name() + "-list";
    for (std::size_t i = 0; i < combo_.Items.size(); ++i) {
        val option = makeElement("div", "combo-option");
        setProperty(option, "id", listId + "-" + std::to_string(i));
        setAttribute(option, "role", "option");
        // The click listener reads this index back to learn which entry to pick.
        option["dataset"].set("index", val(std::to_string(i)));
        setProperty(option, "textContent", combo_.Items[i]);
        setPixels(option, "height", rowHeight_);
        append(list_, option);
    }
}

void ComboBox::open() {
    if (open_) return;
    open_ = true;
    fillList();
    setFlag(list_, "hidden", false);
    setAttribute(field_.input(), "aria-expanded", "true");
    // Comes after the list is unhidden, since a hidden option cannot be scrolled into view. With
    // no entry chosen, ItemIndex is below zero and the first entry gets the highlight.
    markActive(std::max(0, combo_.ItemIndex()));
}

// Closing picks nothing. active_ and its mark stay on the option until the next markActive moves
// them.
void ComboBox::close() {
    if (!open_) return;
    open_ = false;
    setFlag(list_, "hidden", true);
    setAttribute(field_.input(), "aria-expanded", "false");
    field_.input().call<void>("removeAttribute", val("aria-activedescendant"));
}

void ComboBox::markActive(int index) {
    const val options = list_["children"];
    const int count = options["length"].as<int>();
    if (count == 0) return;
    // Lets callers pass an index beyond either end: with 10 entries, PageDown from 7 by 8 asks for
    // 15 and lands on 9.
    index = std::clamp(index, 0, count - 1);
    if (active_ >= 0 && active_ < count) {
        toggleClass(options[active_], "active", false);
        options[active_].call<void>("removeAttribute", val("aria-selected"));
    }
    active_ = index;
    val option = options[index];
    toggleClass(option, "active", true);
    setAttribute(option, "aria-selected", "true");
    field_.input().call<void>("setAttribute", val("aria-activedescendant"), option["id"]);
    val block = val::object();
    block.set("block", val("nearest"));
    option.call<void>("scrollIntoView", block);
}

void ComboBox::pick(int index) {
    act(settler_, [&] { return combo_.userPick(index); });
    // Runs whether or not the model took the pick, so text typed before it gives way to what the
    // model holds now.
    field_.showModelText();
}

void ComboBox::key(val event) {
    const std::optional<ListKey> key = listKey(keyPress(event));
    if (!key) return;
    const int count = static_cast<int>(combo_.Items.size());
    bool handled = true;
    if (*key == ListKey::Toggle) {
        open_ ? close() : open();
    } else if (open_) {
        switch (*key) {
            case ListKey::Down:
                markActive(active_ + 1);
                break;
            case ListKey::Up:
                markActive(active_ - 1);
                break;
            case ListKey::PageDown:
                markActive(active_ + combo_.DropDownCount);
                break;
            case ListKey::PageUp:
                markActive(active_ - combo_.DropDownCount);
                break;
            case ListKey::Choose:
                if (active_ >= 0) pick(active_);
                close();
                break;
            case ListKey::Close:
            case ListKey::Toggle:
                close();
                break;
        }
    } else if ((*key == ListKey::Down || *key == ListKey::Up) && count > 0) {
        // A closed list steps its choice, as a native combo box does.
        const int at = combo_.ItemIndex();
        const int next = *key == ListKey::Down ? std::min(at + 1, count - 1) : std::max(at - 1, 0);
        if (next != at) pick(next);
    } else {
        handled = false;
    }
    if (handled) {
        event.call<void>("preventDefault");
        event.call<void>("stopPropagation");
    }
}

}  // namespace view_web
