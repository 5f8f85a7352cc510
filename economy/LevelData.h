#pragma once
// One row of the level table "LevelData": per road part of the level, in part order, the
// bonus item to place, the prop style number and the difficulty number.
#include <cstdint>
#include <vector>

class LevelData {
public:
    LevelData(std::vector<int32_t> items, std::vector<int32_t> styles, std::vector<int32_t> difficulty);

    std::vector<int32_t> itemList;
    std::vector<int32_t> styleList;
    std::vector<int32_t> difficultyList;
};
