#pragma once
// How often each reward row has paid today and in all: the counters the progress stores
// keep per row and reset at a new game day, written through to the store under a key
// per row (prefix + row id). The vectors hold rows 1 to lastRow (index = row - 1); rows
// from firstRow on have counters, the rows before stay 0 and are never stored.
#include <string>
#include <vector>

class RewardRowCounters {
public:
    RewardRowCounters(std::string todayPrefix, std::string lifePrefix, int firstRow, int lastRow);

    std::vector<int> today;
    std::vector<int> life;

    // Reads every counter from the store.
    void Load();
    // A new game day: today's counters back to 0, in memory and in the store.
    void ResetToday();
    // One more grant of the row; false (nothing counted) for a row without counters.
    bool Count(int row);
    // One grant given back (a count at 0 stays 0); false for a row without counters.
    bool Release(int row);
    bool HasCounter(int row) const;
    void Clear();

private:
    void Store(int row) const;

    std::string todayPrefix_;
    std::string lifePrefix_;
    int firstRow_;
    int lastRow_;
};
