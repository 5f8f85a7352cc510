/*
 * Breaks or alters the game's JSON tables one at a time and checks that the table checker and the
 * start-up loaders judge them alike. Small helper functions build edits that are applied to a
 * TableFolder; the checker then reads its Tables() path, while the loaders read through the text
 * resources rooted at Root(). The checker collects problems in a list, whereas the loaders stop by
 * throwing one, so a broken table is compared by the first problem in that list.
 */
#include "economy/TableCheck.h"

#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TableFolder.h"
#include "economy/DataMgr.h"
#include "economy/JsonDataMgr.h"
#include "platform/engine/TextResources.h"

using nlohmann::json;

namespace {

// One broken table: how to break it, and the problem it must raise.
struct BrokenTable {
    const char* table;
    std::function<void(const TableFolder&)> breakIt;
    // Counted from 1, like the messages; 0 means the problem concerns the table as a whole and no
    // row is named.
    int row;
    // An empty string, not null, when no single column is at fault, because Where() reads its
    // first character.
    const char* column;
    // Searched for anywhere in the message, so an entry need only give the telling part of it.
    const char* says;
};

// Returns an edit that overwrites one cell, or adds it if the row lacks that column. The outer
// lambda captures by copy because it runs long after Cell has returned. Only the pointers of table
// and column are copied, though, so pass string literals. Row counts from 1 and must exist: row 5
// becomes index 4.
std::function<void(const TableFolder&)> Cell(const char* table, int row, const char* column, json value) {
    return [=](const TableFolder& folder) { folder.Edit(table, [&](json& rows) { rows[row - 1][column] = value; }); };
}

// For changes that one cell assignment cannot express, such as erasing a column, swapping rows or
// altering their number; change gets the whole parsed array.
std::function<void(const TableFolder&)> Rows(const char* table, std::function<void(json&)> change) {
    return [=](const TableFolder& folder) { folder.Edit(table, change); };
}

// Replaces the whole table with raw text, so that it may be something that does not parse as JSON
// at all, which Cell and Rows cannot produce.
std::function<void(const TableFolder&)> Text(const char* table, const char* text) {
    return [=](const TableFolder& folder) { folder.Write(table, text); };
}

// Expected positions follow where the checker notices a problem. A duplicate key is blamed on the
// later row, a removed last row on the first number now absent (137 of 137), and swapped rows 7
// and 8 on row 7, which then holds id 8. In the nesting case, eight characters precede the run of
// brackets and already open two levels; the 63rd bracket, at column 71, opens level 65 and passes
// the limit of 64. An entry must not cause an earlier problem as a side effect, or the wrong one
// comes first.
const BrokenTable kBrokenTables[] = {
    // The table itself.
    {"GoldLevel", [](const TableFolder& f) { f.Remove("GoldLevel"); }, 0, "", "missing"},
    {"LuckyDrawReward_Hauler", [](const TableFolder& f) { f.Remove("LuckyDrawReward_Hauler"); }, 0, "", "missing"},
    {"Money", Text("Money", R"({"key": "USD", "flag": "$", "ratio": 1})"), 0, "", "not a JSON array (it is an object)"},
    {"LevelData", Text("LevelData", "[{\"id\": 1,"), 0, "", "not valid JSON"},
    {"LevelData", [](const TableFolder& f) { f.Write("LevelData", "[{\"id\": " + std::string(100000, '[')); }, 0, "",
     "not valid JSON (line 1, column 71, in \"id\": nested deeper than 64 levels)"},
    {"GoldLevel", Rows("GoldLevel", [](json& r) { r[1] = 7; }), 2, "", "a number is not a row object"},
    // Cells that do not parse as their column's type.
    {"HaulerReward", Cell("HaulerReward", 5, "day_limit", "five"), 5, "day_limit", "\"five\" is not a 32-bit integer"},
    {"HaulerReward", Cell("HaulerReward", 10, "life_limit", 3.5), 10, "life_limit", "\"3.5\" is not a 32-bit integer"},
    {"HaulerReward", Cell("HaulerReward", 17, "life_limit", 3000000000LL), 17, "life_limit", "is not a 32-bit integer"},
    {"LuckyDrawReward_Hauler", Cell("LuckyDrawReward_Hauler", 61, "value", "0,39"), 61, "value",
     "\"0,39\" is not a decimal number"},
    {"Money", Cell("Money", 2, "ratio", "abc"), 2, "ratio", "\"abc\" is not a decimal number"},
    {"Money", Cell("Money", 3, "flag", nullptr), 3, "flag", "a null is not text"},
    {"Money", Rows("Money", [](json& r) { r[5].erase("key"); }), 6, "key", "missing"},
    {"LevelData", Rows("LevelData", [](json& r) { r[2].erase("styles"); }), 3, "styles", "missing"},
    {"LevelData", Cell("LevelData", 4, "items", 3), 4, "items", "a number is not an array of integers"},
    {"LevelData", Cell("LevelData", 6, "difficulty", json::array({5, "x", 5})), 6, "difficulty",
     "entry 2 (\"x\") is not a 32-bit integer"},
    // Row ids out of place and row counts.
    {"HaulerReward", Rows("HaulerReward", [](json& r) { std::swap(r[6], r[7]); }), 7, "id",
     "id 8 is out of place: row 7 must hold id 7"},
    {"LuckyDrawReward_Hauler", Cell("LuckyDrawReward_Hauler", 80, "id", 81), 80, "id", "id 81 is out of place"},
    {"LevelData", Cell("LevelData", 12, "id", 13), 12, "id", "id 13 is out of place: row 12 describes level 12"},
    {"HaulerReward", Rows("HaulerReward", [](json& r) { r.erase(r.size() - 1); }), 137, "id",
     "holds 136 rows and needs rows 1 to 137"},
    {"HaulerReward",
     Rows("HaulerReward",
          [](json& r) {
              // Copying the last row keeps its other cells valid, so the extra row's position is
              // the only thing to complain about.
              json extra = r.back();
              // The id matches the new position; otherwise the row could be reported as out of
              // place instead of as beyond the end.
              extra["id"] = 138;
              r.push_back(extra);
          }),
     138, "id", "beyond the last reward row 137"},
    {"LuckyDrawReward_Hauler", Rows("LuckyDrawReward_Hauler", [](json& r) { r.erase(r.size() - 1); }), 101, "id",
     "holds 100 rows and needs rows 1 to 101"},
    {"LuckyDrawReward_Hauler",
     Rows("LuckyDrawReward_Hauler",
          [](json& r) {
              json extra = r.back();
              // Again the id fits the position, here row 102 of a table that ends at 101.
              extra["id"] = 102;
              r.push_back(extra);
          }),
     102, "id", "beyond the last reward row 101"},
    {"LevelData", Rows("LevelData", [](json& r) { r.erase(r.size() - 1); }), 50, "id",
     "holds 49 levels and needs levels 1 to 50"},
    // Broken invariants of the money table.
    {"Money", Cell("Money", 4, "key", "USD"), 4, "key", "key \"USD\" is already used by row 1"},
    {"Money", Cell("Money", 5, "flag", ""), 5, "flag", "empty"},
    {"Money", Cell("Money", 3, "ratio", 0), 3, "ratio", "ratio 0 must be above 0"},
    // Broken invariants of the reward tables.
    {"HaulerReward", Cell("HaulerReward", 9, "reward_type", 3), 9, "reward_type",
     "reward type 3 is neither 1 (cash) nor 2 (coins)"},
    {"HaulerReward", Cell("HaulerReward", 8, "value", -0.5), 8, "value", "value -0.5 is negative"},
    {"HaulerReward", Cell("HaulerReward", 18, "value", 10.5), 18, "value", "coin value 10.5 is not a whole number"},
    {"HaulerReward", Cell("HaulerReward", 21, "reward_type", 1), 21, "reward_type",
     "pays the daily-task star and must be a coin row"},
    {"LuckyDrawReward_Hauler", Cell("LuckyDrawReward_Hauler", 61, "value", 0.5), 61, "value",
     "0.5 differs from HaulerReward row 61 (0.39)"},
    {"LuckyDrawReward_Hauler", Cell("LuckyDrawReward_Hauler", 5, "reward_type", 1), 5, "reward_type",
     "1 differs from HaulerReward row 5 (2)"},
    // Broken invariants of the level and gold-level tables.
    {"LevelData", Cell("LevelData", 8, "items", json::array({0, 9, 0})), 8, "items",
     "entry 2 (9) is not a bonus item 0 to 5"},
    {"LevelData", Cell("LevelData", 9, "styles", json::array({0, 1, 2})), 9, "styles",
     "entry 1 (0) is not a prop style 1 to 3"},
    {"LevelData", Cell("LevelData", 11, "difficulty", json::array({5, 5, 6})), 11, "difficulty",
     "entry 3 (6) is not a difficulty 1 to 5"},
    {"GoldLevel", Cell("GoldLevel", 3, "id", 0), 3, "id", "level 0 is not a level number"},
    {"GoldLevel", Cell("GoldLevel", 4, "pool_id", 99), 4, "pool_id", "pool 99 is no group of HaulerReward"},
};

// Tables that play, if differently: they load, in the checker and the loaders alike.
const std::pair<const char*, std::function<void(const TableFolder&)>> kPlayableTables[] = {
    {"a level row with empty arrays", Rows("LevelData",
                                           [](json& r) {
                                               // The columns stay present and hold empty arrays.
                                               // Erasing one instead would be an error, as the
                                               // entry that removes "styles" from the broken tables
                                               // shows.
                                               for (const char* column : {"items", "styles", "difficulty"})
                                                   r[0][column] = json::array();
                                           })},
    {"fewer entries than road parts", Cell("LevelData", 7, "difficulty", json::array({5, 5}))},
    {"more entries than road parts", Cell("LevelData", 5, "items", json::array({0, 0, 0}))},
    {"a reward of 0", Cell("HaulerReward", 120, "value", 0)},
    {"an active day below 1", Cell("HaulerReward", 30, "active_day", -1)},
    {"a lucky-draw row that never activates", Cell("LuckyDrawReward_Hauler", 90, "active_day", 0)},
    {"a grid row in another group", Cell("HaulerReward", 5, "pool_id", 7)},
    {"another row in a grid group", Cell("HaulerReward", 20, "pool_id", 2)},
    {"a treasure-item row in another group", Cell("HaulerReward", 110, "pool_id", 5)},
    {"another row in a treasure-item group", Cell("HaulerReward", 37, "pool_id", 12)},
    {"a level reward on a fifth level", Cell("GoldLevel", 1, "id", 10)},
};

// Rebuilds the prefix that an error message must start with, leaving out the parts that do not
// apply. Row 4 and column "key" of Money give: table "Money", row 4, column "key": while a missing
// GoldLevel gives just: table "GoldLevel":
std::string Where(const BrokenTable& broken) {
    std::string text = "table \"" + std::string(broken.table) + "\"";
    if (broken.row > 0) text += ", row " + std::to_string(broken.row);
    if (*broken.column) text += ", column \"" + std::string(broken.column) + "\"";
    return text + ": ";
}

}  // namespace

TEST(TableCheckTest, ShippedTablesPass) {
    EXPECT_TRUE(CheckTables(TableFolder::ShippedTables()).empty());
    std::ostringstream out;
    EXPECT_EQ(RunCheckTables(TableFolder::ShippedTables(), out), 0);
    EXPECT_EQ(out.str(), "tables ok\n");
}

// The checker may be given the folder above the tables as well as the table folder itself, with
// the same result.
TEST(TableCheckTest, DataRootIsAcceptedForItsTableFolder) {
    std::ostringstream out;
    EXPECT_EQ(RunCheckTables(TableFolder::ShippedTables().parent_path(), out), 0);
    EXPECT_EQ(out.str(), "tables ok\n");
}

// Each broken table gives its named error, from the checker and from the start-up
// loaders alike; it is the first problem reported, so the loaders throw exactly it.
TEST(TableCheckTest, EachBrokenTableNamesTableRowAndColumn) {
    for (const BrokenTable& broken : kBrokenTables) {
        SCOPED_TRACE(Where(broken) + broken.says);
        // A new folder for each entry, so that one entry's damage cannot be reported under the
        // next.
        TableFolder folder;
        broken.breakIt(folder);

        const std::vector<TableError> problems = CheckTables(folder.Tables());
        // Must be an ASSERT, since front() on an empty vector is undefined. A failure here ends
        // the whole test, so the entries after it are not tried.
        ASSERT_FALSE(problems.empty());
        const TableError& first = problems.front();
        EXPECT_EQ(first.Table(), broken.table);
        EXPECT_EQ(first.Row(), broken.row);
        EXPECT_EQ(first.Column(), broken.column);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        EXPECT_EQ(std::string(first.what()).rfind(Where(broken), 0), 0u) << first.what();
        EXPECT_NE(std::string(first.what()).find(broken.says), std::string::npos) << first.what();

        engine::TextResources::SetRoot(folder.Root());
        try {
            // Either loader may be the one that throws: JsonDataMgr is reached only when the
            // tables read by DataMgr are in order.
            DataMgr::Init();
            JsonDataMgr::Init();
            // Reached only if neither loader threw. It records the failure without leaving the
            // loop.
            ADD_FAILURE() << "the tables loaded";
        } catch (const TableError& error) {
            EXPECT_EQ(error.Table(), first.Table());
            EXPECT_EQ(error.Row(), first.Row());
            EXPECT_EQ(error.Column(), first.Column());
            // Seven characters are the length of "missing", which is enough to tell that kind of
            // problem from the others.
            EXPECT_EQ(error.Problem().substr(0, 7), first.Problem().substr(0, 7));
            // The rest of a "missing" message is not compared, as the checker's version can name
            // the file it looked for. Other problems must match word for word.
            if (std::string(broken.says) != "missing") {
                EXPECT_STREQ(error.what(), first.what());
            }
        }
    }
}

TEST(TableCheckTest, TablesThatPlayDifferentlyLoad) {
    for (const auto& [what, change] : kPlayableTables) {
        SCOPED_TRACE(what);
        TableFolder folder;
        change(folder);
        const std::vector<TableError> problems = CheckTables(folder.Tables());
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty vector.
        EXPECT_TRUE(problems.empty()) << problems.front().what();
        engine::TextResources::SetRoot(folder.Root());
        EXPECT_NO_THROW({
            DataMgr::Init();
            JsonDataMgr::Init();
        });
    }
    TableFolder folder;
    // Relies on the empty-arrays entry staying first in kPlayableTables; a new entry placed before
    // it would make the checks below look at a different change.
    kPlayableTables[0].second(folder);
    engine::TextResources::SetRoot(folder.Root());
    DataMgr::Init();
    const LevelData* first = DataMgr::GetLevelData(1);
    ASSERT_NE(first, nullptr);
    // Empty arrays must arrive as empty lists, not be filled with defaults by the loader.
    EXPECT_TRUE(first->itemList.empty() && first->styleList.empty() && first->difficultyList.empty());
}

TEST(TableCheckTest, EveryProblemIsReportedInTableOrder) {
    TableFolder folder;
    Cell("Money", 4, "key", "USD")(folder);
    // Two problems in neighbouring rows of one table show that a cell that does not parse does not
    // stop the check of later rows.
    Cell("HaulerReward", 5, "day_limit", "five")(folder);
    Cell("HaulerReward", 6, "value", -1)(folder);
    folder.Remove("LuckyDrawReward_Hauler");

    std::ostringstream out;
    // The result is 1 although four problems are printed: it is an exit status, not a count.
    EXPECT_EQ(RunCheckTables(folder.Tables(), out), 1);
    EXPECT_EQ(out.str(),
              "table \"Money\", row 4, column \"key\": key \"USD\" is already used by row 1\n"
              "table \"HaulerReward\", row 5, column \"day_limit\": \"five\" is not a 32-bit integer\n"
              "table \"HaulerReward\", row 6, column \"value\": value -1 is negative\n"
              "table \"LuckyDrawReward_Hauler\": missing (no " +
                  (folder.Tables() / "LuckyDrawReward_Hauler.json").string() + ")\n");
}

TEST(TableCheckTest, MissingFolderReportsEveryTable) {
    std::ostringstream out;
    EXPECT_EQ(RunCheckTables("/nonexistent/lanesweep-tables", out), 1);
    // With no folder at all, the checker must still go through all five tables rather than stop at
    // the first one it cannot find.
    for (const char* table : {"Money", "HaulerReward", "LevelData", "GoldLevel", "LuckyDrawReward_Hauler"}) {
        EXPECT_NE(out.str().find("table \"" + std::string(table) + "\": missing"), std::string::npos) << table;
    }
    EXPECT_EQ(out.str().find("tables ok"), std::string::npos);
}
