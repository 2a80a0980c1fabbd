#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/keyboard.h"

namespace toolkit {

class TPageControl;

struct TFont {
    // Negative: the height of the characters in pixels, without the room
    // above them that a line of text keeps.
    int Height = 0;
};

// How the focus came to the form's ActiveControl.
enum class FocusMove {
    // A key of the window's rules (TForm::userKey), Ctrl+Tab's new page as
    // well as Tab; and the first showing, which gives the focus as Tab does.
    Key,
    // The user gave the control the focus (TForm::userFocus): a click, the
    // platform's own move.
    User,
    // The program handed it on, as its control went out of the user's reach.
    HandedOn,
};

// The window. It is built from its description while Loading() is true, in
// which state no grid offers a cell; OnCreate runs once loading has ended.
class TForm : public TControl {
public:
    TForm(Application& application, std::string name);

    Application& application() const { return application_; }

    int ClientWidth = 0;
    int ClientHeight = 0;
    // What the places and sizes of the description were laid out for: the
    // screen's resolution, the form's font at that resolution and the
    // height of a line of text in it. A view scales them to its screen.
    int PixelsPerInch = 0;
    int TextHeight = 0;
    TFont Font;
    TNotifyEvent OnCreate;

    bool Loading() const { return loading_; }
    void EndLoading() { loading_ = false; }

    // The first showing of the window: its controls reach the screen and the
    // visible page of every page control runs its OnShow. Later calls do nothing.
    void Show();
    bool Showing() const { return showing_; }

    // The control with the keyboard focus; none before the first showing,
    // which gives it to the first tab stop. It is always a control the user
    // can give the focus to (or one the whole form keeps from the user, while
    // it is disabled): a change that takes the control from the user hands
    // the focus on, to the first tab stop of the page now shown when its page
    // went out of view, else to the form's first tab stop.
    TControl* ActiveControl() const { return active_; }
    FocusMove focusMove() const { return focusMove_; }

    // The user gives a control the focus (a click on it, or the platform's
    // own move); false when it cannot take the focus now.
    bool userFocus(TControl& control);
    // A key of the window's keyboard rules, on the focused control: Tab and
    // Shift+Tab move to the next and previous tab stop, round at the ends;
    // Ctrl+Tab and Ctrl+Shift+Tab choose the next and previous page of the
    // page control that holds the focus, round at the ends; on a radio
    // button the arrows move to the next or previous button of its group
    // that the user can reach, round at its ends, and check it; on the tab
    // row Left and Right choose the page beside, not round the ends. False
    // when the rules leave the key to the focused control.
    bool userKey(FormKey key);

    // Every control of the window in the order it was created.
    const std::vector<TControl*>& controls() const { return controls_; }
    TControl* findControl(std::string_view name) const;

    void setObserver(ControlObserver* observer) { observer_ = observer; }
    void notify(TControl& control, Change change) {
        if (observer_ != nullptr) observer_->controlChanged(control, change);
    }

private:
    friend class TControl;
    friend class TPageControl;
    void registerControl(TControl& control);
    bool runKey(FormKey key);
    void setFocus(TControl* control, FocusMove move);
    // Hands the focus on when the focused control is out of the user's reach.
    void keepFocusReachable();

    Application& application_;
    std::vector<TControl*> controls_;
    std::unordered_map<std::string_view, TControl*> byName_;
    ControlObserver* observer_ = nullptr;
    TControl* active_ = nullptr;
    FocusMove focusMove_ = FocusMove::Key;
    // While a key of the window's rules runs: a move of the focus it causes
    // (a page left) is the key's.
    bool inKey_ = false;
    bool loading_ = true;
    bool showing_ = false;
};

}  // namespace toolkit
