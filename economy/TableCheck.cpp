/*
 * Gathers the problems found by reading a table set and turns them into printed lines and a
 * status, 1 if there are problems.
 */
#include "economy/TableCheck.h"

#include "economy/TableSet.h"

std::vector<TableError> CheckTables(const std::filesystem::path& dir) { return TableSet::Read(dir).problems; }

int RunCheckTables(const std::filesystem::path& dir, std::ostream& out) {
    const std::vector<TableError> problems = CheckTables(dir);
    for (const TableError& problem : problems) out << problem.what() << '\n';
    if (!problems.empty()) return 1;
    out << "tables ok\n";
    return 0;
}
