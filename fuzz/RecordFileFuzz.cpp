// Feeds arbitrary bytes to the record-file reader as a file on disk, for three record
// layouts. Opening either fails with an error or gives whole, slot-aligned records; an
// opened file then takes a new record and must open again with it.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzDataFolder.h"
#include "platform/engine/Application.h"
#include "storage/IntIdRecordItem.h"
#include "storage/RecordFile.h"
#include "storage/StringIdRecordItem.h"
#include "support/ScoreRecord.h"

namespace {

// A 12-byte record with a larger head, so heads other than 36 bytes are reached.
class WideRecord : public testsupport::ScoreRecord {
public:
    int GetHeadSize() const override { return 40; }
};

void Check(bool condition, const char* what) {
    // Traps instead of throwing, because OpenAsRecords catches std::exception and would report a
    // failed check in its second try block as a failed reopening.
    if (!condition) {
        std::fprintf(stderr, "RecordFileFuzz: %s\n", what);
        __builtin_trap();
    }
}

// Fills `record` with one whose id no record in the file has: the first free name of fuzz0, fuzz1
// and so on, or one more than the highest integer id (1 when none is above 0).
template <typename T>
void NewRecordFor(storage::RecordFile<T>& file, std::shared_ptr<T>& record) {
    if constexpr (std::is_base_of_v<storage::StringIdRecordItem, T>) {
        for (int n = 0; !record; ++n) {
            const std::string id = "fuzz" + std::to_string(n);
            bool taken = false;
            for (const auto& r : file.GetAllRecords()) taken = taken || r->GetStringId() == id;
            if (!taken) record = file.GetRecord(id);
        }
    } else {
        int32_t id = 0;
        for (const auto& r : file.GetAllRecords()) id = std::max(id, r->GetIntId());
        // id + 1 would overflow here. The record stays null, so the caller saves nothing and
        // expects the old count on reopening.
        if (id == INT32_MAX) return;
        record = file.GetRecord(id + 1);
    }
}

template <typename T>
void OpenAsRecords(const uint8_t* data, size_t size) {
    using File = storage::RecordFile<T>;
    const std::filesystem::path path = File::SaveDirectory() / "fuzz";
    std::filesystem::create_directories(path.parent_path());
    {
        // The inner block closes the stream, so the bytes are written out before GetFile opens the
        // file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const T probe;
    const int64_t headSize = probe.GetHeadSize(), itemSize = probe.GetItemSize();
    std::shared_ptr<File> file;
    try {
        file = File::GetFile("fuzz");
    } catch (const std::exception&) {
        return;  // refused with a message: fine
    }
    const auto& records = file->GetAllRecords();
    // A file shorter than its head holds no records; without that case the difference would be
    // negative. Past the head, an incomplete last slot is not counted: with a 40-byte head and
    // 12-byte items, 70 bytes give 30 / 12 = 2.
    const int64_t expected =
        size < static_cast<size_t>(headSize) ? 0 : (static_cast<int64_t>(size) - headSize) / itemSize;
    Check(static_cast<int64_t>(records.size()) == expected, "not every whole slot was read");
    for (const auto& record : records) {
        Check(record->position >= headSize && (record->position - headSize) % itemSize == 0, "misaligned slot");
    }
    // Taken before the new record is made, since `records` may refer to the file's own list and
    // grow with it.
    const size_t count = records.size();
    std::shared_ptr<T> added;
    NewRecordFor(*file, added);
    if (added) file->SaveRecord(added);
    file->CloseFile(false);
    try {
        auto again = File::GetFile("fuzz");
        Check(again->GetAllRecords().size() == count + (added ? 1 : 0), "the saved record did not read back");
        again->CloseFile(false);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "reopening failed: %s\n", e.what());
        Check(false, "a file this reader accepted and wrote to no longer opens");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Called for its side effect: the persistent data path must be set before OpenAsRecords asks
    // for SaveDirectory.
    FuzzDataFolder();
    OpenAsRecords<storage::IntIdRecordItem>(data, size);
    OpenAsRecords<storage::StringIdRecordItem>(data, size);
    OpenAsRecords<WideRecord>(data, size);
    return 0;
}
