/*
 * Builds a level row by moving three lists into its fields.
 */
#include "economy/LevelData.h"

LevelData::LevelData(std::vector<int32_t> items, std::vector<int32_t> styles, std::vector<int32_t> difficulty)
    : itemList(std::move(items)), styleList(std::move(styles)), difficultyList(std::move(difficulty)) {}
