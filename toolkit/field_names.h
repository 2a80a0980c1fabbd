#pragma once

#include <string>
#include <string_view>

#include "toolkit/control.h"

namespace toolkit {

// A caption as plain text: "&&" becomes "&", a mnemonic mark is dropped.
std::string plainCaption(std::string_view caption);

// What assistive tools read for an input or result field. The name is the
// label on the field's line before it, preceded by the group the field
// stands in ("Mode 0 Deviation"); a label right of the field (the unit) is
// its description. Captions lose a closing colon.
struct FieldName {
    std::string name;
    std::string description;
    // The label the name comes from, or nullptr.
    const TControl* label = nullptr;
};

// Empty for controls that are no fields (labels, buttons, groups, pages).
FieldName fieldName(const TControl& field);

}  // namespace toolkit
