#pragma once

#include "toolkit/control.h"

class QWidget;

namespace view {

// Brings the screen up to date once a user action has run through the model:
// changes that are collected instead of shown one by one (the grid's cells)
// are shown here, in one step.
class Settler {
public:
    virtual void settle() = 0;

protected:
    ~Settler() = default;
};

// A widget that shows one control of the model.
class Binding {
public:
    virtual ~Binding() = default;
    virtual QWidget& widget() = 0;
    // Shows what the control changed; the enabled state is handled by the
    // window for every binding alike.
    virtual void sync(toolkit::Change change) = 0;
};

// Runs a user action on the model, then settles the screen.
template <class Action>
bool act(Settler& settler, Action&& action) {
    const bool done = action();
    settler.settle();
    return done;
}

}  // namespace view
