#pragma once

#include <string>
#include <string_view>

#include "toolkit/control.h"

namespace toolkit {

// A caption as plain text: "&&" becomes "&", a mnemonic mark is dropped.
std::string plainCaption(std::string_view caption);

class TStringGrid;

// What assistive tools read for a control, the same in every view. An input
// or result field (an edit box, the combo box, a grid): the group it stands
// in and the first label whose FocusControl it is ("Mode 0 Deviation");
// further labels (a unit after the field) are its description. A check box:
// the group it stands in and its caption ("Modes 1 & 3 SMOD"), as the fields
// beside it. A radio button: its caption, as the group it stands in is its
// radio group, which assistive tools read as the group of its buttons.
// Labels, group boxes, tab sheets and the form: their captions. A page
// control, the row of its tabs: its caption, or "Pages" when it has none.
// Captions lose a closing colon.
struct FieldName {
    std::string name;
    std::string description;
    // The label the name comes from, or nullptr.
    const TControl* label = nullptr;
};

FieldName fieldName(const TControl& control);

// What assistive tools read for a row of a grid: the texts of its fixed
// columns, or, in a grid without any, its number among the rows below the
// fixed ones, from 1.
std::string rowName(const TStringGrid& grid, int row);

}  // namespace toolkit
