#include "economy/TableSet.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "economy/DataMgr.h"
#include "economy/TableReader.h"

namespace {

// The same file names the engine's text resources accept.
constexpr const char* kExtensions[] = {".json", ".txt", ""};
constexpr const char* kTables[] = {TableReader::kMoney, TableReader::kHaulerReward, TableReader::kLevelData,
                                   TableReader::kGoldLevel, TableReader::kLuckyDrawReward};

std::optional<std::filesystem::path> FindTable(const std::filesystem::path& dir, const std::string& name) {
    for (const char* extension : kExtensions) {
        std::filesystem::path file = dir / (name + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> ReadTable(const std::filesystem::path& dir, const std::string& name) {
    auto file = FindTable(dir, name);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path TableFolder(const std::filesystem::path& dir) {
    std::filesystem::path nested = dir / DataMgr::kTableFolder;
    std::error_code error;
    if (!std::filesystem::is_directory(nested, error)) return dir;
    for (const char* table : kTables) {
        if (FindTable(dir, table)) return dir;
    }
    return nested;
}

}  // namespace

TableSet TableSet::Read(const std::filesystem::path& dir) {
    const std::filesystem::path folder = TableFolder(dir);
    TableReader reader;
    const auto parse = [&](const char* table) {
        return reader.ParseTable(table, ReadTable(folder, table), (folder / (std::string(table) + ".json")).string());
    };
    TableSet set;
    if (auto rows = parse(TableReader::kMoney)) set.money = reader.ReadMoney(*rows);
    if (auto rows = parse(TableReader::kHaulerReward)) set.rewardPools = reader.ReadHaulerReward(*rows);
    if (auto rows = parse(TableReader::kLevelData)) set.levels = reader.ReadLevelData(*rows);
    if (auto rows = parse(TableReader::kGoldLevel)) set.goldLevels = reader.ReadGoldLevel(*rows, set.rewardPools);
    if (auto rows = parse(TableReader::kLuckyDrawReward)) {
        set.luckyDrawPools = reader.ReadLuckyDrawReward(*rows, set.rewardPools);
    }
    set.problems = reader.Problems();
    return set;
}
