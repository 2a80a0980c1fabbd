#include "program_web/address_inputs.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace address_inputs {

namespace {

// A text longer than this is no input a link should carry.
constexpr std::size_t longestValue = 1000;

struct Text {
    const char* key;
    toolkit::TEdit form::TForm1::*field;
    toolkit::TTabSheet form::TForm1::*page;
};
constexpr std::array<Text, 4> texts{{
    {"quartz", &form::TForm1::EditQuartz, &form::TForm1::TabSheet1},
    {"reload", &form::TForm1::EditBaudTLTH, &form::TForm1::TabSheet1},
    {"rate", &form::TForm1::EditDesiredBaud, &form::TForm1::TabSheet2},
    {"quartz_rate", &form::TForm1::EditQuartzDesiredBaud, &form::TForm1::TabSheetCalcQuartz},
}};

struct Check {
    const char* key;
    toolkit::TCheckBox form::TForm1::*box;
    toolkit::TTabSheet form::TForm1::*page;
};
constexpr std::array<Check, 2> checks{{
    {"smod", &form::TForm1::CheckBoxBaudSMOD, &form::TForm1::TabSheet1},
    {"rate_smod", &form::TForm1::CheckBoxParmMode1SMOD, &form::TForm1::TabSheet2},
}};

constexpr std::array<toolkit::TRadioButton form::TForm1::*, 3> modes{
    &form::TForm1::RadioButtonBaudMode0, &form::TForm1::RadioButtonBaudMode1, &form::TForm1::RadioButtonBaudMode2};

struct Page {
    const char* word;
    toolkit::TTabSheet form::TForm1::*sheet;
};
constexpr std::array<Page, 3> pages{{
    {"baud", &form::TForm1::TabSheet1},
    {"parameters", &form::TForm1::TabSheet2},
    {"quartz", &form::TForm1::TabSheetCalcQuartz},
}};

// Letters, digits and the marks of a number stay as they are.
bool plain(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_' || c == '$' || c == '~';
}

std::string encoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (plain(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '%' not followed by two hex digits stands for itself.
std::string decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool validUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int more = c < 0x80         ? 0
                         : (c >> 5) == 6  ? 1
                         : (c >> 4) == 14 ? 2
                         : (c >> 3) == 30 ? 3
                                          : -1;
        if (more < 0 || text.size() - i <= static_cast<std::size_t>(more)) return false;
        std::uint32_t code = more == 0 ? c : c & (0x3F >> more);
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 2) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // No overlong form, surrogate or code beyond Unicode.
        static constexpr std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (code < least[more] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

// The fragment's values by key, the last of a key counting; unreadable ones left out.
struct Values {
    std::vector<std::pair<std::string, std::string>> pairs;

    std::optional<std::string> find(std::string_view key) const {
        for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
            if (it->first == key) return it->second;
        return std::nullopt;
    }
};

Values read(std::string_view fragment) {
    Values values;
    while (!fragment.empty()) {
        const std::size_t end = fragment.find('&');
        const std::string_view pair = fragment.substr(0, end);
        fragment = end == std::string_view::npos ? std::string_view() : fragment.substr(end + 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos || pair.size() - equals - 1 > 3 * longestValue)
            continue;
        std::string value = decoded(pair.substr(equals + 1));
        if (value.size() > longestValue || !validUtf8(value)) continue;
        values.pairs.emplace_back(decoded(pair.substr(0, equals)), std::move(value));
    }
    return values;
}

std::optional<bool> flag(const std::optional<std::string>& value) {
    if (value == "0") return false;
    if (value == "1") return true;
    return std::nullopt;
}

}  // namespace

std::string fragmentOf(const form::TForm1& form) {
    std::string out;
    const auto add = [&out](std::string_view key, std::string_view value) {
        if (!out.empty()) out += '&';
        out += key;
        out += '=';
        out += encoded(value);
    };
    add(texts[0].key, (form.*texts[0].field).Text());
    for (std::size_t m = 0; m < modes.size(); ++m)
        if ((form.*modes[m]).Checked()) add("mode", std::to_string(m));
    add(texts[1].key, (form.*texts[1].field).Text());
    add(checks[0].key, (form.*checks[0].box).Checked() ? "1" : "0");
    add(texts[2].key, (form.*texts[2].field).Text());
    add(checks[1].key, (form.*checks[1].box).Checked() ? "1" : "0");
    add(texts[3].key, (form.*texts[3].field).Text());
    for (const Page& page : pages)
        if (form.PageControl1.ActivePage() == &(form.*page.sheet)) add("page", page.word);
    return out;
}

void enter(form::TForm1& form, std::string_view fragment, view_support::Settler& settler) {
    const Values values = read(fragment);
    const auto onPage = [&](toolkit::TTabSheet& sheet) {
        if (form.PageControl1.ActivePage() != &sheet)
            view_support::act(settler, [&] { return form.PageControl1.userSelectPage(sheet); });
    };
    const auto enterText = [&](const Text& text) {
        const std::optional<std::string> value = values.find(text.key);
        toolkit::TEdit& field = form.*text.field;
        if (!value || field.Text() == *value) return;
        onPage(form.*text.page);
        view_support::act(settler, [&] { return field.userReplace(*value); });
    };
    const auto enterCheck = [&](const Check& check) {
        const std::optional<bool> value = flag(values.find(check.key));
        toolkit::TCheckBox& box = form.*check.box;
        if (!value || box.Checked() == *value) return;
        onPage(form.*check.page);
        view_support::act(settler, [&] { return box.userClick(); });
    };
    const auto clickMode = [&](std::size_t mode) {
        toolkit::TRadioButton& button = form.*modes[mode];
        if (button.Checked()) return;
        onPage(form.TabSheet1);
        view_support::act(settler, [&] { return button.userClick(); });
    };

    // SMOD and the reload value take input in mode 1; the mode comes after them.
    const std::optional<std::string> mode = values.find("mode");
    const bool reloadOrSmod = values.find(texts[1].key) || values.find(checks[0].key);
    if (reloadOrSmod && (!form.EditBaudTLTH.Enabled() || !form.CheckBoxBaudSMOD.Enabled()))
        clickMode(1);
    enterCheck(checks[0]);
    enterText(texts[1]);
    for (std::size_t m = 0; m < modes.size(); ++m)
        if (mode == std::to_string(m)) clickMode(m);
    enterText(texts[0]);
    enterText(texts[2]);
    enterCheck(checks[1]);
    enterText(texts[3]);
    if (const std::optional<std::string> word = values.find("page")) {
        for (const Page& page : pages)
            if (*word == page.word) onPage(form.*page.sheet);
    }
}

}  // namespace address_inputs
