/*
 * Keeps the window's register of controls, its one focused control and its keyboard rules. Show
 * puts the controls on screen and gives out the first focus; from then on userFocus and userKey
 * move it for the user, and keepFocusReachable moves it when its control goes out of reach. These
 * moves all end in setFocus, which records how the focus came and tells the observer. Which
 * control can take the focus, and in what order, is decided by the functions of keyboard.h.
 */
#include "toolkit/form.h"

#include <algorithm>
#include <utility>

#include "toolkit/application.h"
#include "toolkit/buttons.h"
#include "toolkit/page_control.h"

namespace toolkit {

namespace {

// The outermost page control that is the control or holds it.
TPageControl* pageControlHolding(TControl& control) {
    TPageControl* found = nullptr;
    // The walk goes on to the root, so a later, outer match replaces an inner one.
    for (TControl* c = &control; c != nullptr; c = c->Parent())
        if (c->kind() == ControlKind::PageControl) found = static_cast<TPageControl*>(c);
    return found;
}

// The tab sheet nearest the root above the control that is not on show.
const TTabSheet* hiddenPageAbove(const TControl& control) {
    const TTabSheet* found = nullptr;
    // An outer hidden sheet must win: while it is hidden, no page of a page control nested inside
    // it can be reached.
    for (const TControl* c = control.Parent(); c != nullptr; c = c->Parent()) {
        if (c->kind() == ControlKind::TabSheet &&
            !static_cast<const TTabSheet*>(c)->isVisiblePage())
            found = static_cast<const TTabSheet*>(c);
    }
    return found;
}

// The radio button `step` buttons on from `from` in its group (the radio
// buttons of its parent, in tab order) among those the user can focus, round
// at the ends; nullptr when the group has no other.
TRadioButton* radioButtonBeside(const TRadioButton& from, int step) {
    std::vector<TRadioButton*> group;
    for (TControl* sibling : inTabOrder(*from.Parent())) {
        if (sibling->kind() == ControlKind::RadioButton && canFocus(*sibling))
            group.push_back(static_cast<TRadioButton*>(sibling));
    }
    // The starting button is missing from the group when the user cannot focus it, and then there
    // is no neighbour to offer.
    const auto at = std::find(group.begin(), group.end(), &from);
    if (group.size() < 2 || at == group.end()) return nullptr;
    const auto count = static_cast<long>(group.size());
    // Adding count keeps the left side of % from going negative: in a group of three, a step of -1
    // from 0 gives (0 - 1 + 3) % 3 = 2, and a step of 1 from 2 gives 0.
    return group[static_cast<std::size_t>(((at - group.begin()) + step + count) % count)];
}

}  // namespace

TForm::TForm(Application& application, std::string name)
    : TControl(ControlKind::Form, *this, std::move(name)), application_(application) {}

void TForm::registerControl(TControl& control) {
    // This runs from the TControl constructor, so only the TControl part of the control may be
    // used here.
    controls_.push_back(&control);
    // The key is a view of the control's own name, so the control must outlive its use in the map.
    // With a duplicate name, the control registered first stays the one found.
    byName_.emplace(control.Name(), &control);
}

TControl* TForm::findControl(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void TForm::Show() {
    if (showing_) return;
    // Set before anything else, because reachBlocker holds every control back while the window is
    // not showing, and no tab stop would be found below.
    showing_ = true;
    // Marking comes before the page controls hear of the showing, so an edit box they lead a
    // handler to write already counts as having been on screen.
    markOnScreen();
    for (TControl* control : controls_) {
        if (control->kind() == ControlKind::PageControl)
            static_cast<TPageControl*>(control)->windowShown();
    }
    if (active_ == nullptr) setFocus(firstTabStop(*this), FocusMove::Key);
}

void TForm::setFocus(TControl* control, FocusMove move) {
    // Focusing the same control again also leaves focusMove_ as it was.
    if (control == active_) return;
    active_ = control;
    // Stored before the notice, so an observer that asks focusMove() gets the answer for this
    // move.
    focusMove_ = move;
    notify(*this, Change::Focus);
}

void TForm::keepFocusReachable() {
    if (active_ == nullptr) return;
    // While the whole form is kept from the user, the focus stays for its return.
    const TControl* blocker = active_->reachBlocker();
    if (blocker == nullptr || blocker == this) return;
    const FocusMove move = inKey_ ? FocusMove::Key : FocusMove::HandedOn;
    // A hidden page is handled first, so the focus stays near where the user was; a control that
    // was merely disabled goes straight to the form's first tab stop.
    if (const TTabSheet* hidden = hiddenPageAbove(*active_)) {
        TPageControl& pages = hidden->PageControl();
        TControl* next =
            pages.ActivePage() != nullptr ? firstTabStop(*pages.ActivePage()) : nullptr;
        // A page without a tab stop leaves the focus on the row of tabs.
        if (next == nullptr && canFocus(pages)) next = &pages;
        if (next != nullptr) {
            setFocus(next, move);
            return;
        }
    }
    // With no tab stop left in the form this sets the focus to nullptr.
    setFocus(firstTabStop(*this), move);
}

bool TForm::userFocus(TControl& control) {
    if (&control.form() != this || !canFocus(control)) return false;
    setFocus(&control, FocusMove::User);
    return true;
}

bool TForm::userKey(FormKey key) {
    if (!Showing() || !Enabled()) return false;
    // The earlier value is restored, not false, so a key run from inside another key's handler
    // leaves the outer one marked.
    const bool wasInKey = std::exchange(inKey_, true);
    const bool taken = runKey(key);
    inKey_ = wasInKey;
    return taken;
}

bool TForm::runKey(FormKey key) {
    switch (key) {
        case FormKey::Tab:
        case FormKey::ShiftTab:
            setFocus(nextTabStop(*this, active_, key == FormKey::ShiftTab), FocusMove::Key);
            return true;
        case FormKey::CtrlTab:
        case FormKey::CtrlShiftTab: {
            // With nested page controls, the outermost one changes its page.
            TPageControl* pages = active_ != nullptr ? pageControlHolding(*active_) : nullptr;
            if (pages == nullptr) return false;
            pages->userSelectNextPage(key == FormKey::CtrlShiftTab);
            return true;
        }
        case FormKey::Left:
        case FormKey::Right:
        case FormKey::Up:
        case FormKey::Down:
            break;
    }
    if (active_ == nullptr) return false;
    const bool backward = key == FormKey::Left || key == FormKey::Up;
    if (active_->kind() == ControlKind::RadioButton) {
        TRadioButton* next =
            radioButtonBeside(static_cast<const TRadioButton&>(*active_), backward ? -1 : 1);
        if (next != nullptr) {
            // The focus moves before the click, so OnClick finds the new button as ActiveControl,
            // and a handler that disables the button still gets the focus handed on.
            setFocus(next, FocusMove::Key);
            next->userClick();
        }
        // The arrow counts as taken even when the group has no other button to go to.
        return true;
    }
    if (active_->kind() == ControlKind::PageControl &&
        (key == FormKey::Left || key == FormKey::Right)) {
        static_cast<TPageControl*>(active_)->userSelectPageBeside(backward);
        return true;
    }
    return false;
}

}  // namespace toolkit
