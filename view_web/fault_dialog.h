#pragma once

#include <functional>

#include "toolkit/fault_queue.h"
#include "view_web/dom.h"

namespace view_web {

// The fault report of the page. A page cannot block, so a report waits until
// the user's action has unwound, as the desktop's message loop lets it, and
// then shows as a modal <dialog>: the stop sign, the text and OK. It comes up
// before the next key takes effect, keeps the keyboard until it closes, and
// then hands the focus back. Reports that come while one shows wait in the
// toolkit's queue.
class FaultDialog {
public:
    explicit FaultDialog(std::function<void()> closed);

    void report(const toolkit::FaultReport& report);
    bool showing() const { return showing_; }

private:
    // The dialog's elements, made when the first report shows.
    void build();
    void showNext();

    std::function<void()> closed_;
    Listeners listeners_;
    val dialog_ = val::undefined();
    val title_ = val::undefined();
    val text_ = val::undefined();
    val ok_ = val::undefined();
    val showLater_ = val::undefined();
    toolkit::FaultQueue waiting_;
    bool showing_ = false;
    bool scheduled_ = false;
    bool built_ = false;
};

}  // namespace view_web
