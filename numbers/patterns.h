#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace numbers {

// The two characters the display patterns put into their texts.
struct Separators {
    char decimal = '.';
    char thousands = ',';
};

// The display patterns the pages use.
namespace pattern {
inline constexpr std::string_view Grouped7 = "#,###,##0";
inline constexpr std::string_view Grouped6 = "###,##0";
inline constexpr std::string_view Percent = "###0.00";
inline constexpr std::string_view Megahertz = "##0.#####";
inline constexpr std::string_view MegahertzUnit = "##0.#####\" MHz\"";
}  // namespace pattern

// Formats an extended value by a display pattern: '0' mandatory digit,
// '#' optional digit, '.' decimal point, ',' grouping, "..." literal.
std::string formatFloat(std::string_view pattern, long double value, Separators separators = {});

// '-' for a negative value, then the decimal digits ("0" for zero).
std::string decimalText(std::int32_t value);

}  // namespace numbers
