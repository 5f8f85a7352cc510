/*
 * Turns the JSON text of the configuration tables into typed rows and collects what is wrong with
 * them instead of stopping at the first fault. ParseTable yields an array, and the reader for that
 * table then walks it row by row through a RowCells, which looks up, converts and reports single
 * cells. A row with a bad cell is left out of the result, so callers must consult the shared
 * problem list before they rely on a table. The main reward rows have to be read first, because
 * the lucky-draw and gold-level readers check against them.
 */
#include "economy/TableReader.h"

#include "platform/engine/JsonText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include <fmt/format.h>

using nlohmann::json;

namespace {

// Column names serve both the cell lookup and the problem reports, so a report spells a column
// just as the file must.
constexpr const char* kId = "id";
constexpr const char* kPoolId = "pool_id";
constexpr const char* kDayLimit = "day_limit";
constexpr const char* kLifeLimit = "life_limit";
constexpr const char* kRewardType = "reward_type";
constexpr const char* kValue = "value";
constexpr const char* kActiveDay = "active_day";
constexpr const char* kKey = "key";
constexpr const char* kFlag = "flag";
constexpr const char* kRatio = "ratio";
constexpr const char* kItems = "items";
constexpr const char* kStyles = "styles";
constexpr const char* kDifficulty = "difficulty";

// Quoted cell texts are cut short so that one bad cell cannot flood the report.
constexpr size_t kQuoteLength = 40;

// Rows that other occasions pay and read back as one kind of reward.
struct FixedKind {
    int32_t id;
    int32_t rewardType;
    // Completes the report's sentence, as in "row 21 pays the daily-task star and must be a coin
    // row (2), not 1".
    const char* use;
};
constexpr FixedKind kFixedKinds[] = {
    {13, RewardRow::kRewardTypeCash, "the piggy bank's first jar"},
    {14, RewardRow::kRewardTypeCash, "the piggy bank's second jar"},
    {21, RewardRow::kRewardTypeCoin, "the daily-task star"},
    {37, RewardRow::kRewardTypeCash, "the first-login reward of older installs"},
    {102, RewardRow::kRewardTypeCoin, "the first-login reward of new installs"},
};

std::string Quote(const std::string& text) {
    if (text.size() <= kQuoteLength) return "\"" + text + "\"";
    return "\"" + text.substr(0, kQuoteLength) + "...\"";
}

std::string_view Trim(std::string_view text) {
    // Just these four characters count as blank, whatever the locale.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Leading and trailing blanks and a leading "+" are accepted, as number parsers of the
// tables' authoring tools write and accept them.
std::string_view NumberBody(std::string_view text) {
    text = Trim(text);
    // from_chars takes no leading plus, so "+5" becomes "5". A lone "+" and "+-5" keep theirs and
    // are then refused as numbers.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

std::optional<int32_t> ParseInt(std::string_view text) {
    text = NumberBody(text);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12a" and "3.0" both stop early and are refused. A
    // value outside 32 bits comes back as an error from from_chars.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A point is the decimal separator; infinities and NaN are not numbers of a table.
std::optional<float> ParseFloat(std::string_view text) {
    text = NumberBody(text);
    float value = 0;
    // The general format takes both "0.5" and "5e-1", and from_chars ignores the locale, so a
    // comma is never a decimal point.
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan" as valid floats, which is why the finite test is
    // needed on top of the others.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Every cell is read as the text form of its JSON value, so 3 and "3" read the same.
std::string CellText(const json& cell) { return cell.is_string() ? cell.get<std::string>() : cell.dump(); }

// The same as ParseInt(CellText(cell)), without writing a JSON integer out as text first.
std::optional<int32_t> IntOf(const json& cell) {
    // The unsigned test has to come first, because the library's is_number_integer is also true
    // for unsigned values. Read as int64_t, 18446744073709551615 would turn into -1 and pass the
    // range check.
    if (cell.is_number_unsigned()) {
        const uint64_t value = cell.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(value);
    }
    if (cell.is_number_integer()) {
        const int64_t value = cell.get<int64_t>();
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(value);
    }
    // Strings and JSON floats end up here. The string "3" is accepted, while the number 3.0 is
    // written out as "3.0" and refused.
    return ParseInt(CellText(cell));
}

// "a number", "an object": the JSON type of a value, for messages.
std::string TypeName(const json& value) {
    const std::string name = value.type_name();
    // Picks the article by the first letter: "an array", "an object", but "a string".
    return (name.find_first_of("aeiou") == 0 ? "an " : "a ") + name;
}

// Reads the cells of one row object, recording a problem for each bad cell.
class RowCells {
public:
    // The problem list and the row object are held by reference, so both must outlive this reader.
    RowCells(std::vector<TableError>& problems, std::string table, int row, const json& object)
        : problems_(problems), table_(std::move(table)), row_(row), object_(object) {}

    // May be called several times for one row. Each call adds a problem, and none of them throws,
    // so the remaining cells are still checked.
    void Fail(const std::string& column, std::string problem) {
        problems_.emplace_back(table_, row_, column, std::move(problem));
        ok_ = false;
    }

    bool Ok() const { return ok_; }

    // An empty answer means the problem has been recorded already, either as missing by Cell or as
    // malformed here. Callers therefore test the value and add no second report.
    std::optional<int32_t> Int(const char* column) {
        const json* cell = Cell(column);
        if (!cell) return std::nullopt;
        auto value = IntOf(*cell);
        if (!value) Fail(column, Quote(CellText(*cell)) + " is not a 32-bit integer");
        return value;
    }

    std::optional<float> Float(const char* column) {
        const json* cell = Cell(column);
        if (!cell) return std::nullopt;
        // A JSON number takes the same route through text as a quoted one, so 0.1 and "0.1" give
        // exactly the same float.
        auto value = ParseFloat(CellText(*cell));
        if (!value) Fail(column, Quote(CellText(*cell)) + " is not a decimal number");
        return value;
    }

    std::optional<std::string> String(const char* column) {
        const json* cell = Cell(column);
        if (!cell) return std::nullopt;
        // Numbers and booleans are accepted and become their text, for example 5 becomes "5".
        // Null, arrays and objects have no sensible text form in a table.
        if (cell->is_null() || cell->is_structured()) {
            Fail(column, TypeName(*cell) + " is not text");
            return std::nullopt;
        }
        return CellText(*cell);
    }

    std::optional<std::vector<int32_t>> IntArray(const char* column) {
        const json* cell = Cell(column);
        if (!cell) return std::nullopt;
        if (!cell->is_array()) {
            Fail(column, TypeName(*cell) + " is not an array of integers");
            return std::nullopt;
        }
        std::vector<int32_t> values;
        bool good = true;
        // Goes on after a bad entry so that one run reports them all, with positions counted from
        // 1. A single bad entry still voids the whole array, since dropping it would shift the
        // later entries to other positions.
        for (size_t i = 0; i < cell->size(); ++i) {
            if (auto value = IntOf((*cell)[i])) {
                values.push_back(*value);
            } else {
                Fail(column, fmt::format("entry {} ({}) is not a 32-bit integer", i + 1, Quote(CellText((*cell)[i]))));
                good = false;
            }
        }
        if (!good) return std::nullopt;
        return values;
    }

private:
    // The pointer leads into the row object and is valid as long as that object is. Null means the
    // column is absent and has been reported; a JSON null is a present cell and is left to the
    // caller.
    const json* Cell(const char* column) {
        auto found = object_.find(column);
        if (found == object_.end()) {
            Fail(column, "missing");
            return nullptr;
        }
        return &*found;
    }

    std::vector<TableError>& problems_;
    std::string table_;
    int row_;
    const json& object_;
    // Goes from true to false at the first problem and never back.
    bool ok_ = true;
};

}  // namespace

// Row 0 in these reports puts the fault on the whole table. On success the value is an array,
// which may be empty and whose elements are not checked yet.
std::optional<json> TableReader::ParseTable(const std::string& table, const std::optional<std::string>& text,
                                            const std::string& where) {
    if (!text) {
        problems_.emplace_back(table, 0, "", "missing (no " + where + ")");
        return std::nullopt;
    }
    json parsed;
    try {
        parsed = engine::JsonText::Parse(*text);
    } catch (const engine::JsonTextError& error) {
        problems_.emplace_back(table, 0, "", error.what());
        return std::nullopt;
    }
    if (!parsed.is_array()) {
        problems_.emplace_back(table, 0, "", "not a JSON array (it is " + TypeName(parsed) + ")");
        return std::nullopt;
    }
    return parsed;
}

std::vector<CMoneyType> TableReader::ReadMoney(const json& rows) {
    std::vector<CMoneyType> money;
    // Maps each key to the first row that used it. Because emplace leaves an existing entry alone,
    // a third use is also reported against the first row.
    std::map<std::string, int> rowOfKey;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        if (!rows[i].is_object()) {
            problems_.emplace_back(kMoney, row, "", TypeName(rows[i]) + " is not a row object");
            continue;
        }
        RowCells cells(problems_, kMoney, row, rows[i]);
        auto key = cells.String(kKey);
        auto flag = cells.String(kFlag);
        auto ratio = cells.Float(kRatio);
        if (key && key->empty()) cells.Fail(kKey, "empty");
        // The key is registered even if other cells of the row are bad, so a later duplicate is
        // still found.
        if (key && !key->empty()) {
            auto [where, added] = rowOfKey.emplace(*key, row);
            if (!added) cells.Fail(kKey, fmt::format("key {} is already used by row {}", Quote(*key), where->second));
        }
        if (flag && flag->empty()) cells.Fail(kFlag, "empty");
        if (ratio && !(*ratio > 0)) cells.Fail(kRatio, fmt::format("ratio {} must be above 0", *ratio));
        // Ok is true only if each cell above gave a value, so the optionals can be dereferenced
        // here.
        if (cells.Ok()) money.emplace_back(*key, *flag, *ratio);
    }
    return money;
}

// Requires each id to equal its position, because the counters are found by row id. Rows with a
// bad cell are skipped, so the result can be shorter than the table, and an element's index need
// not be its id minus 1.
std::vector<RewardRow> TableReader::ReadRewardRows(const std::string& table, const json& rows, int32_t rowCount) {
    std::vector<RewardRow> result;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        if (!rows[i].is_object()) {
            problems_.emplace_back(table, row, "", TypeName(rows[i]) + " is not a row object");
            continue;
        }
        RowCells cells(problems_, table, row, rows[i]);
        auto id = cells.Int(kId);
        auto poolId = cells.Int(kPoolId);
        auto dayLimit = cells.Int(kDayLimit);
        auto lifeLimit = cells.Int(kLifeLimit);
        auto rewardType = cells.Int(kRewardType);
        auto value = cells.Float(kValue);
        auto activeDay = cells.Int(kActiveDay);
        // A surplus row gets this one id report and not the out-of-place report as well. The
        // position decides, not the id it claims.
        if (row > rowCount) {
            cells.Fail(kId, fmt::format("row {} is beyond the last reward row {}; the progress "
                                        "store keeps counters for rows 1 to {} only",
                                        row, rowCount, rowCount));
        } else if (id && *id != row) {
            cells.Fail(kId, fmt::format("id {} is out of place: row {} must hold id {}", *id, row, row));
        }
        if (dayLimit && *dayLimit < 0) cells.Fail(kDayLimit, fmt::format("{} is negative", *dayLimit));
        if (lifeLimit && *lifeLimit < 0) cells.Fail(kLifeLimit, fmt::format("{} is negative", *lifeLimit));
        if (rewardType && *rewardType != RewardRow::kRewardTypeCash && *rewardType != RewardRow::kRewardTypeCoin) {
            cells.Fail(kRewardType, fmt::format("reward type {} is neither 1 (cash) nor 2 (coins)", *rewardType));
        }
        // Cash may have fractions but coins may not: for 2.5 coins trunc gives 2, which differs
        // and is reported. This needs both cells to have been readable.
        if (value && *value < 0) {
            cells.Fail(kValue, fmt::format("value {} is negative", *value));
        } else if (value && rewardType && *rewardType == RewardRow::kRewardTypeCoin && *value != std::trunc(*value)) {
            cells.Fail(kValue, fmt::format("coin value {} is not a whole number", *value));
        }
        if (cells.Ok()) {
            result.emplace_back(*id, *poolId, *dayLimit, *lifeLimit, *rewardType, *value, *activeDay);
        }
    }
    // A short table gives one report at the first absent row, not one per gap: with 100 rows and a
    // rowCount of 137, it names row 101. The count is of rows in the file, including rows that
    // were refused.
    if (rows.size() < static_cast<size_t>(rowCount)) {
        problems_.emplace_back(
            table, static_cast<int>(rows.size()) + 1, kId,
            fmt::format("missing: the table holds {} rows and needs rows 1 to {}", rows.size(), rowCount));
    }
    return result;
}

// Which group a row sits in only steers the selection rules, so any group loads; a
// row that an occasion pays and reads back as cash or coins must be of that kind, or
// the occasion would never see its reward arrive.
void TableReader::CheckMainRewardKinds(const std::vector<RewardRow>& rows) {
    for (const RewardRow& row : rows) {
        for (const FixedKind& fixed : kFixedKinds) {
            // m_ID can stand for the row number here because ReadRewardRows lets through only rows
            // whose id is their position. A mismatch is reported, but the row stays in the result.
            if (fixed.id == row.m_ID && row.m_RewardType != fixed.rewardType) {
                problems_.emplace_back(
                    kHaulerReward, row.m_ID, kRewardType,
                    fmt::format("row {} pays {} and must be a {} row ({}), not {}", row.m_ID, fixed.use,
                                fixed.rewardType == RewardRow::kRewardTypeCash ? "cash" : "coin", fixed.rewardType,
                                row.m_RewardType));
            }
        }
    }
}

std::vector<CRewardPool> TableReader::ReadHaulerReward(const json& rows) {
    // The rows are read in the shared layout first, so both reward tables pass the same checks,
    // and are converted to this table's record type on return.
    const std::vector<RewardRow> read = ReadRewardRows(kHaulerReward, rows, kMainRewardRows);
    CheckMainRewardKinds(read);
    return {read.begin(), read.end()};
}

void TableReader::CheckLuckyDrawRows(const std::vector<RewardRow>& rows, const std::vector<CRewardPool>& mainRows) {
    // The pointers lead into mainRows, which is not changed while the map is in use.
    std::map<int32_t, const CRewardPool*> mainById;
    for (const CRewardPool& row : mainRows) mainById.emplace(row.m_ID, &row);
    for (const RewardRow& row : rows) {
        auto main = mainById.find(row.m_ID);
        // Without a main row of the same id there is nothing to compare with, and a main row
        // refused earlier already has its own report.
        if (main == mainById.end()) continue;
        const char* column = nullptr;
        std::string theirs;
        // The type is compared before the value, so a row gets at most one report. When the types
        // differ, the values are in different units and comparing them would say nothing.
        if (main->second->m_RewardType != row.m_RewardType) {
            column = kRewardType;
            theirs = std::to_string(main->second->m_RewardType);
        } else if (main->second->m_Value != row.m_Value) {
            column = kValue;
            theirs = fmt::format("{}", main->second->m_Value);
        }
        if (column) {
            const std::string ours =
                column == kValue ? fmt::format("{}", row.m_Value) : std::to_string(row.m_RewardType);
            problems_.emplace_back(kLuckyDrawReward, row.m_ID, column,
                                   fmt::format("{} differs from {} row {} ({}); a row id names one cash-out event, so "
                                               "both tables must pay the same",
                                               ours, kHaulerReward, row.m_ID, theirs));
        }
    }
}

std::vector<CLDRewardPool> TableReader::ReadLuckyDrawReward(const json& rows,
                                                            const std::vector<CRewardPool>& mainRows) {
    // mainRows must already hold the main table's result. If it is empty, the cross-check finds no
    // partners and adds no reports.
    const std::vector<RewardRow> read = ReadRewardRows(kLuckyDrawReward, rows, kLuckyDrawRewardRows);
    CheckLuckyDrawRows(read, mainRows);
    return {read.begin(), read.end()};
}

std::vector<LevelData> TableReader::ReadLevelData(const json& rows) {
    std::vector<LevelData> levels;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The level number comes from the position in the file, so a refused row does not renumber
        // the levels named in later reports.
        const int level = static_cast<int>(i) + 1;
        if (!rows[i].is_object()) {
            problems_.emplace_back(kLevelData, level, "", TypeName(rows[i]) + " is not a row object");
            continue;
        }
        RowCells cells(problems_, kLevelData, level, rows[i]);
        auto id = cells.Int(kId);
        auto items = cells.IntArray(kItems);
        auto styles = cells.IntArray(kStyles);
        auto difficulty = cells.IntArray(kDifficulty);
        // The id is not kept: row n describes level n. A different id means the rows are
        // not in the order their author meant.
        if (id && *id != level) {
            cells.Fail(kId, fmt::format("id {} is out of place: row {} describes level {}", *id, level, level));
        }
        // An array shorter than the level's road parts loads: a part without its entry plays
        // with the defaults (no bonus item, a random prop style, difficulty 1).
        const auto checkEntries = [&](const char* column, const std::optional<std::vector<int32_t>>& list, int32_t low,
                                      int32_t high, const char* what) {
            // An absent list was reported when its cell was read. An empty list passes, since the
            // loop has nothing to check.
            if (!list) return;
            for (size_t k = 0; k < list->size(); ++k) {
                const int32_t value = (*list)[k];
                // Both bounds are allowed values. For items the range starts at 0, so 0 is
                // accepted and -1 is reported.
                if (value < low || value > high) {
                    cells.Fail(column, fmt::format("entry {} ({}) is not {} {} to {}", k + 1, value, what, low, high));
                }
            }
        };
        checkEntries(kItems, items, 0, kMaxBonusItem, "a bonus item");
        checkEntries(kStyles, styles, kMinPropStyle, kMaxPropStyle, "a prop style");
        checkEntries(kDifficulty, difficulty, kMinDifficulty, kMaxDifficulty, "a difficulty");
        if (cells.Ok()) levels.emplace_back(*items, *styles, *difficulty);
    }
    // This is a minimum only: rows past kTableLevels are loaded like the others, unlike surplus
    // reward rows, which are refused.
    if (rows.size() < static_cast<size_t>(kTableLevels)) {
        problems_.emplace_back(
            kLevelData, static_cast<int>(rows.size()) + 1, kId,
            fmt::format("missing: the table holds {} levels and needs levels 1 to {}", rows.size(), kTableLevels));
    }
    return levels;
}

std::vector<std::pair<int32_t, int32_t>> TableReader::ReadGoldLevel(const json& rows,
                                                                    const std::vector<CRewardPool>& mainRows) {
    std::set<int32_t> groups;
    // The pool_id column of the main table is stored as m_TypeID, so this set holds the groups
    // that a gold level may name.
    for (const CRewardPool& row : mainRows) groups.insert(row.m_TypeID);
    std::vector<std::pair<int32_t, int32_t>> result;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        if (!rows[i].is_object()) {
            problems_.emplace_back(kGoldLevel, row, "", TypeName(rows[i]) + " is not a row object");
            continue;
        }
        RowCells cells(problems_, kGoldLevel, row, rows[i]);
        // Here the id is data and need not match the row's position, so the table may list just
        // some levels.
        auto level = cells.Int(kId);
        auto poolId = cells.Int(kPoolId);
        // A fifth level has one stage and never pays a level reward; its row loads unused.
        if (level && *level < 1) {
            cells.Fail(kId, fmt::format("level {} is not a level number (1 or more)", *level));
        }
        // With no main rows loaded every pool would look unknown, so the test is skipped and the
        // main table's own reports stand alone.
        if (poolId && !mainRows.empty() && !groups.count(*poolId)) {
            cells.Fail(kPoolId, fmt::format("pool {} is no group of {}", *poolId, kHaulerReward));
        }
        // Pairs of level and pool are kept in file order.
        if (cells.Ok()) result.emplace_back(*level, *poolId);
    }
    return result;
}
