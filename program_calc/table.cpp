#include "program_calc/table.h"

#include <algorithm>

namespace calc {
namespace {

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void trimRight(std::string& line) {
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
}

}  // namespace

std::string Table::aligned() const {
    std::vector<std::size_t> widths;
    for (const Column& column : columns_)
        widths.push_back(column.heading.size());
    for (const auto& row : rows_) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], row[i].shown.size());
        }
    }
    auto line = [&](auto&& textOf) {
        std::string text;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const std::string cell = textOf(i);
            const std::string pad(widths[i] - cell.size(), ' ');
            if (i > 0) text += "  ";
            text += columns_[i].align == Align::Right ? pad + cell : cell + pad;
        }
        trimRight(text);
        return text + "\n";
    };
    std::string text = line([&](std::size_t i) { return columns_[i].heading; });
    for (const auto& row : rows_)
        text += line([&](std::size_t i) { return row[i].shown; });
    return text;
}

std::string Table::csv() const {
    std::string text;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) text += ',';
        text += csvField(columns_[i].csvName);
    }
    text += "\n";
    for (const auto& row : rows_) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) text += ',';
            text += csvField(row[i].plain);
        }
        text += "\n";
    }
    return text;
}

}  // namespace calc
