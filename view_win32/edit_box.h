#pragma once

#include "toolkit/edit.h"
#include "view_win32/centred_text.h"
#include "view_win32/text_field.h"

namespace view_win32 {

// The platform's edit box, its line of text in the middle of the box. A
// read-only one keeps the colours of a field.
class EditBox final : public TextField {
public:
    EditBox(toolkit::TEdit& edit, const Site& site);

    void command(int code) override;
    HBRUSH background(HDC dc) const override;

private:
    void selection(DWORD& start, DWORD& end) const override;
    void select(int start, int end) override;

    CentredText centred_;
};

}  // namespace view_win32
