#pragma once
// Runs the start-up checks of the configuration tables over a folder of table files and
// reports every problem, not only the first: the `lanesweep check-tables [DIR]` command.
#include <filesystem>
#include <ostream>
#include <vector>

#include "economy/TableError.h"

// Every problem of the five tables in `dir`, in table order (Money, HaulerReward,
// LevelData, GoldLevel, LuckyDrawReward_Hauler). `dir` holds the table files
// (<name>.json), or is a data root whose JsonFile/ folder holds them.
std::vector<TableError> CheckTables(const std::filesystem::path& dir);

// Prints every problem, one a line, and answers 1; or prints "tables ok" and answers 0.
int RunCheckTables(const std::filesystem::path& dir, std::ostream& out);
