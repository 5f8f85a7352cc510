// Feeds arbitrary text to the configuration-table reader as each of the five tables: it
// must report problems, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "economy/TableReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TableReader reader;
    std::vector<CRewardPool> mainRows;
    if (auto rows = reader.ParseTable(TableReader::kHaulerReward, text, "fuzz")) {
        mainRows = reader.ReadHaulerReward(*rows);
        reader.ReadMoney(*rows);
        reader.ReadLevelData(*rows);
        reader.ReadGoldLevel(*rows, mainRows);
        reader.ReadLuckyDrawReward(*rows, mainRows);
    }
    return 0;
}
