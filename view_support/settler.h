#pragma once

namespace view_support {

// A view's side of a user action on the model. Before the action the model
// learns where the platform has put the focus since the last one (a click,
// the platform's own keys); after it the screen shows what the action
// changed, the changes a view collects rather than shows one by one (the
// grid's cells) in one step, and the focus where the model put it.
class Settler {
public:
    virtual void reportFocus() = 0;
    virtual void settle() = 0;

protected:
    ~Settler() = default;
};

// Runs a user action on the model between the two.
template <class Action>
bool act(Settler& settler, Action&& action) {
    settler.reportFocus();
    const bool done = action();
    settler.settle();
    return done;
}

}  // namespace view_support
