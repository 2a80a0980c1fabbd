#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/extended.h"

namespace numbers {

// The two characters the display patterns put into their texts.
struct Separators {
    char decimal = '.';
    char thousands = ',';
};

namespace detail {

// What the formatting needs to know of a pattern before writing.
struct Layout {
    int integerPlaces = 0;
    int fractionPlaces = 0;
    // Digits shown at least: in front of the point from the leftmost '0' on,
    // after it up to the last '0'.
    int minimumIntegerDigits = 0;
    int minimumFractionDigits = 0;
    bool grouping = false;
    // Plain: digit places, commas and the point come first, then from `tail`
    // on only literals and commas, so the number is written in one piece.
    bool plain = true;
    std::size_t tail = 0;
    // The tail is one quoted literal and nothing else (" MHz"): it is copied
    // as it stands, without the quotes.
    bool quotedTail = false;
};

constexpr Layout scanPattern(std::string_view pattern) {
    Layout layout;
    layout.tail = pattern.size();
    bool quoted = false;
    bool afterPoint = false;
    bool inTail = false;
    int firstMandatoryInteger = -1;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quoted) {
            quoted = c != '"';
            continue;
        }
        const bool numberPart = c == '0' || c == '#' || (c == '.' && !afterPoint);
        if (numberPart && inTail) layout.plain = false;
        if (!numberPart && c != ',' && !inTail) {
            inTail = true;
            layout.tail = i;
        }
        if (c == '"') {
            quoted = true;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == ',') {
            layout.grouping = true;
        } else if ((c == '0' || c == '#') && !afterPoint) {
            if (c == '0' && firstMandatoryInteger < 0) firstMandatoryInteger = layout.integerPlaces;
            ++layout.integerPlaces;
        } else if (c == '0' || c == '#') {
            ++layout.fractionPlaces;
            if (c == '0') layout.minimumFractionDigits = layout.fractionPlaces;
        }
    }
    if (firstMandatoryInteger >= 0) {
        layout.minimumIntegerDigits = layout.integerPlaces - firstMandatoryInteger;
    }
    // Without digit places and point the digits have no place of their own.
    if (layout.integerPlaces == 0 && !afterPoint) layout.plain = false;
    const std::string_view tail = pattern.substr(layout.tail);
    layout.quotedTail = tail.size() >= 2 && tail.front() == '"' && tail.back() == '"' &&
                        tail.substr(1, tail.size() - 2).find('"') == std::string_view::npos;
    return layout;
}

}  // namespace detail

// A display pattern's text with its layout, worked out once: at compile time
// for a constant. The text must outlive the pattern.
class DisplayPattern {
public:
    constexpr explicit DisplayPattern(std::string_view text)
        : text_(text), layout_(detail::scanPattern(text)) {}

    constexpr std::string_view text() const { return text_; }
    constexpr const detail::Layout& layout() const { return layout_; }
    constexpr operator std::string_view() const { return text_; }

private:
    std::string_view text_;
    detail::Layout layout_;
};

// Formats an extended value by a display pattern: '0' mandatory digit,
// '#' optional digit, '.' decimal point, ',' grouping, "..." literal.
std::string formatFloat(const DisplayPattern& pattern, Extended value, Separators separators = {});
// The same text, appended to `text`: a text built from several pieces needs
// no string for each.
void appendFormatFloat(std::string& text, const DisplayPattern& pattern, Extended value,
                       Separators separators = {});
// The same text, kept in the object itself where the pattern's texts fit
// (those of the pages' patterns do): for a text copied straight into its
// place, with no string made for it.
class FormattedText {
public:
    FormattedText(const DisplayPattern& pattern, Extended value, Separators separators = {});
    FormattedText(const FormattedText&) = delete;
    FormattedText& operator=(const FormattedText&) = delete;

    std::string_view view() const { return {text_, size_}; }

private:
    static constexpr std::size_t kLocal = 128;
    char local_[kLocal];
    std::string long_;  // for a longer pattern
    const char* text_;
    std::size_t size_;
};

// The same for a pattern given by its text, scanned here.
std::string formatFloat(std::string_view pattern, Extended value, Separators separators = {});

// '-' for a negative value, then the decimal digits ("0" for zero).
std::string decimalText(std::int32_t value);

}  // namespace numbers
