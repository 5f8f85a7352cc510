#pragma once
// A configuration table the game cannot run with. It names the table, the row (its
// 1-based position in the file; 0 when the whole table is at fault) and the column
// (empty when a whole row or table is at fault); what() is the full sentence.
#include <stdexcept>
#include <string>

class TableError : public std::runtime_error {
public:
    TableError(std::string table, int row, std::string column, std::string problem);

    const std::string& Table() const { return table_; }
    int Row() const { return row_; }
    const std::string& Column() const { return column_; }
    // The problem alone, without the table, row and column.
    const std::string& Problem() const { return problem_; }

private:
    std::string table_;
    int row_;
    std::string column_;
    std::string problem_;
};
