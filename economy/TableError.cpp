/*
 * Builds the full error sentence from its parts and keeps the parts for callers.
 */
#include "economy/TableError.h"

namespace {
std::string Sentence(const std::string& table, int row, const std::string& column, const std::string& problem) {
    std::string text = "table \"" + table + "\"";
    if (row > 0) text += ", row " + std::to_string(row);
    if (!column.empty()) text += ", column \"" + column + "\"";
    return text + ": " + problem;
}
}  // namespace

// The base class is initialised before the members, so Sentence reads the strings before they are
// moved away.
TableError::TableError(std::string table, int row, std::string column, std::string problem)
    : std::runtime_error(Sentence(table, row, column, problem)),
      table_(std::move(table)),
      row_(row),
      column_(std::move(column)),
      problem_(std::move(problem)) {}
