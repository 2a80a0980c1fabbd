#pragma once

#include <string_view>

namespace view_contract {

// The text of cases.txt, built into the test program.
std::string_view casesText();

}  // namespace view_contract
