#pragma once

#include <string>
#include <vector>

namespace calc {

// Rows of cells, each cell with two texts: the window's, for the aligned
// table of a terminal, and a plain one for CSV.
class Table {
public:
    enum class Align { Left, Right };
    struct Column {
        std::string heading;
        std::string csvName;
        Align align = Align::Right;
    };
    struct Cell {
        std::string shown;
        std::string plain;
    };

    explicit Table(std::vector<Column> columns) : columns_(std::move(columns)) {}

    // One cell per column.
    void addRow(std::vector<Cell> cells) { rows_.push_back(std::move(cells)); }
    bool empty() const { return rows_.empty(); }

    // Columns two blanks apart, each as wide as its widest text; no blanks at
    // the end of a line.
    std::string aligned() const;
    // A heading line of the CSV names, then the plain texts; a field with a
    // comma or a quote is quoted.
    std::string csv() const;

private:
    std::vector<Column> columns_;
    std::vector<std::vector<Cell>> rows_;
};

}  // namespace calc
