/*
 * Keeps a day count and a life count per reward row in memory and mirrors each change to the
 * preferences. Load has to run before Count or Release, which refuse rows while the lists are
 * empty.
 */
#include "economy/RewardRowCounters.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Prefs.h"

using engine::Prefs;

RewardRowCounters::RewardRowCounters(std::string todayPrefix, std::string lifePrefix, int firstRow, int lastRow)
    : todayPrefix_(std::move(todayPrefix)),
      lifePrefix_(std::move(lifePrefix)),
      firstRow_(firstRow),
      lastRow_(lastRow) {}

void RewardRowCounters::Load() {
    // Without this, a second Load would append to the old lists and leave the old values in front.
    Clear();
    for (int row = 1; row <= lastRow_; ++row) {
        const bool stored = row >= firstRow_;
        today.push_back(stored ? Prefs::GetInt(todayPrefix_ + std::to_string(row), 0) : 0);
        life.push_back(stored ? Prefs::GetInt(lifePrefix_ + std::to_string(row), 0) : 0);
    }
}

void RewardRowCounters::ResetToday() {
    for (int row = firstRow_; row <= lastRow_; ++row) Prefs::SetInt(todayPrefix_ + std::to_string(row), 0);
    // The life counts stay as they are. The list gets its full length even if it was shorter
    // before.
    today.assign(static_cast<size_t>(lastRow_), 0);
}

bool RewardRowCounters::HasCounter(int row) const {
    return row >= firstRow_ && row <= lastRow_ && static_cast<int>(today.size()) >= row &&
           static_cast<int>(life.size()) >= row;
}

bool RewardRowCounters::Count(int row) {
    if (!HasCounter(row)) return false;
    const size_t index = static_cast<size_t>(row - 1);
    ++today[index];
    ++life[index];
    Store(row);
    return true;
}

bool RewardRowCounters::Release(int row) {
    if (!HasCounter(row)) return false;
    const size_t index = static_cast<size_t>(row - 1);
    // A grant counted yesterday may be refused after the day reset: today stays at 0 instead of
    // going to -1, while a life count of 5 still drops to 4.
    today[index] = std::max(0, today[index] - 1);
    life[index] = std::max(0, life[index] - 1);
    Store(row);
    return true;
}

void RewardRowCounters::Clear() {
    today.clear();
    life.clear();
}

// Expects a row that passed HasCounter, since the index is not checked again here.
void RewardRowCounters::Store(int row) const {
    const size_t index = static_cast<size_t>(row - 1);
    Prefs::SetInt(todayPrefix_ + std::to_string(row), today[index]);
    Prefs::SetInt(lifePrefix_ + std::to_string(row), life[index]);
}
