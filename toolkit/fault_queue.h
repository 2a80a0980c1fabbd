#pragma once

#include <deque>
#include <utility>

#include "toolkit/application.h"

namespace toolkit {

// Fault reports kept for a view that cannot block in its fault report: it
// shows them once the user's action has unwound, one at a time, in the order
// they came; an action can raise more than one.
class FaultQueue {
public:
    void push(FaultReport report) { reports_.push_back(std::move(report)); }
    bool empty() const { return reports_.empty(); }
    // The oldest report, taken off the queue.
    FaultReport take() {
        FaultReport report = std::move(reports_.front());
        reports_.pop_front();
        return report;
    }

private:
    std::deque<FaultReport> reports_;
};

}  // namespace toolkit
