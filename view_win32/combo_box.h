#pragma once

#include "toolkit/edit.h"
#include "view_win32/text_field.h"

namespace view_win32 {

// The platform's drop-down combo box, which also takes typing. A pick from
// the list (mouse, arrow keys) and every typed change each reach the model
// once. The open list is as wide as its longest entry.
class ComboBox final : public TextField {
public:
    ComboBox(toolkit::TComboBox& combo, const Site& site);

    void place(const Metrics& metrics) override;
    void command(int code) override;

private:
    void selection(DWORD& start, DWORD& end) const override;
    void select(int start, int end) override;
    bool holds(HWND focus) const override { return focus == hwnd_ || focus == edit_; }

    toolkit::TComboBox& combo_;
    // A pick in the list already reached the model since it was dropped down.
    bool picked_ = false;
    // The edit field inside, where the user types.
    HWND edit_ = nullptr;
};

}  // namespace view_win32
