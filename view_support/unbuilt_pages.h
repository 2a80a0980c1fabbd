#pragma once

#include <vector>

#include "toolkit/page_control.h"

namespace view_support {

// The pages whose controls a view has not built yet: it builds a page's
// controls when the page is first shown, or when one of them is asked for,
// from the state the controls have then.
class UnbuiltPages {
public:
    void add(toolkit::TTabSheet& page) { pages_.push_back(&page); }

    // Takes the page off the list: the page, for the caller to build now, or
    // nullptr when it was built already.
    toolkit::TTabSheet* take(const toolkit::TTabSheet& page);

    // The pages above a control that are still to build, outermost first: a
    // page inside a page is built after the page it stands on.
    std::vector<const toolkit::TTabSheet*> above(const toolkit::TControl& control) const;

private:
    std::vector<toolkit::TTabSheet*> pages_;
};

}  // namespace view_support
