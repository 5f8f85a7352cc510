#pragma once
// What one day of lucky draw left in a game's store: the plays of each game and the
// grants counted per reward row, read after the day's run.
#include <filesystem>
#include <map>

namespace app {

struct LuckyDrawDay {
    int slotPlays = 0;
    int wheelPlays = 0;
    int scratchPlays = 0;
    std::map<int, int> grantsByRow;  // lucky-draw reward row id -> grants today

    // Nothing when the store cannot be read (a day whose run never started).
    static LuckyDrawDay Read(const std::filesystem::path& storeFile);
};

}  // namespace app
