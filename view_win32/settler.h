#pragma once

namespace view_win32 {

// Brings the screen up to date once a user action has run through the model:
// changes that are collected instead of shown one by one (the grid's cells)
// are shown here, in one step.
class Settler {
public:
    virtual void settle() = 0;

protected:
    ~Settler() = default;
};

// Runs a user action on the model, then settles the screen.
template <class Action>
bool act(Settler& settler, Action&& action) {
    const bool done = action();
    settler.settle();
    return done;
}

}  // namespace view_win32
