#pragma once

#include <string>
#include <string_view>

#include "toolkit/control.h"

namespace toolkit {

// A caption as plain text: "&&" becomes "&", a mnemonic mark is dropped.
std::string plainCaption(std::string_view caption);

// What assistive tools read for an input or result field: the group it
// stands in and the first label whose FocusControl it is ("Mode 0
// Deviation"); further labels (a unit after the field) are its description.
// Captions lose a closing colon.
struct FieldName {
    std::string name;
    std::string description;
    // The label the name comes from, or nullptr.
    const TControl* label = nullptr;
};

// Empty for controls that are no fields (labels, buttons, groups, pages).
FieldName fieldName(const TControl& field);

}  // namespace toolkit
