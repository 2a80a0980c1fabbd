#include "view_support/unbuilt_pages.h"

#include <algorithm>

#include "toolkit/control_cast.h"

namespace view_support {

toolkit::TTabSheet* UnbuiltPages::take(const toolkit::TTabSheet& page) {
    const auto it = std::find(pages_.begin(), pages_.end(), &page);
    if (it == pages_.end()) return nullptr;
    // Read before the erase, which makes the iterator invalid.
    toolkit::TTabSheet* taken = *it;
    pages_.erase(it);
    return taken;
}

std::vector<const toolkit::TTabSheet*> UnbuiltPages::above(const toolkit::TControl& control) const {
    std::vector<const toolkit::TTabSheet*> sheets;
    for (const toolkit::TControl* c = control.Parent(); c != nullptr; c = c->Parent()) {
        if (c->kind() == toolkit::ControlKind::TabSheet &&
            std::find(pages_.begin(), pages_.end(), c) != pages_.end())
            sheets.push_back(&toolkit::controlCast<toolkit::TTabSheet>(*c));
    }
    std::reverse(sheets.begin(), sheets.end());
    return sheets;
}

}  // namespace view_support
