#pragma once
// The record types whose RecordFile has opened a file in this process, so that one call
// can close and forget the open files of all of them (RecordFile is a template: each
// record type keeps its own list of open files).
#include <vector>

namespace storage {

class RecordFileFamilies {
public:
    using Reset = void (*)();

    // Adds a family's reset once.
    static void Add(Reset reset);
    // Runs every family's reset and forgets the families.
    static void ResetAll();

private:
    static std::vector<Reset>& Families();
};

}  // namespace storage
