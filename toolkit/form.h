#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "toolkit/control.h"

namespace toolkit {

class TPageControl;

// The window. It is built from its description while Loading() is true, in
// which state no grid offers a cell; OnCreate runs once loading has ended.
class TForm : public TControl {
public:
    TForm(Application& application, std::string name);

    Application& application() const { return application_; }

    int ClientWidth = 0;
    int ClientHeight = 0;
    TNotifyEvent OnCreate;

    bool Loading() const { return loading_; }
    void EndLoading() { loading_ = false; }

    // The first showing of the window: its controls reach the screen and the
    // visible page of every page control runs its OnShow. Later calls do nothing.
    void Show();
    bool Showing() const { return showing_; }

    // Every control of the window in the order it was created.
    const std::vector<TControl*>& controls() const { return controls_; }
    TControl* findControl(std::string_view name) const;

    void setObserver(ControlObserver* observer) { observer_ = observer; }
    void notify(TControl& control, Change change) {
        if (observer_ != nullptr) observer_->controlChanged(control, change);
    }

private:
    friend class TControl;
    void registerControl(TControl& control);

    Application& application_;
    std::vector<TControl*> controls_;
    std::unordered_map<std::string_view, TControl*> byName_;
    ControlObserver* observer_ = nullptr;
    bool loading_ = true;
    bool showing_ = false;
};

}  // namespace toolkit
