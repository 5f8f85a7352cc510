/*
 * Keeps one process-wide list of reset functions without duplicates.
 */
#include "storage/RecordFileFamilies.h"

#include <algorithm>

namespace storage {

std::vector<RecordFileFamilies::Reset>& RecordFileFamilies::Families() {
    static std::vector<Reset> families;
    return families;
}

void RecordFileFamilies::Add(Reset reset) {
    auto& families = Families();
    if (std::find(families.begin(), families.end(), reset) == families.end()) families.push_back(reset);
}

void RecordFileFamilies::ResetAll() {
    // Emptied before the loop, so a reset that calls Add cannot disturb the iteration.
    auto families = std::move(Families());
    Families().clear();
    for (Reset reset : families) reset();
}

}  // namespace storage
