#pragma once
// The head of a record file: three tagged 32-bit values (version, head size, item
// size) in the first 36 bytes, zeros up to the head size. Makes a head for a new
// file and checks the head of an existing one against the record type, so a file
// written for another layout is refused instead of being misread slot by slot.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace storage {

class RecordFileHead {
public:
    static constexpr std::string_view VERSION_STRING = "version:";
    static constexpr std::string_view HEAD_SIZE_STRING = "head_sz:";
    static constexpr std::string_view ITEM_SIZE_STRING = "item_sz:";
    static constexpr int TAG_SIZE = 8;
    static constexpr int VERSION_OFFSET = 0;
    static constexpr int HEAD_SIZE_OFFSET = 12;
    static constexpr int ITEM_SIZE_OFFSET = 24;

    // headSize bytes: the three tags with their values, then zeros.
    static std::vector<uint8_t> Make(int32_t version, int32_t headSize, int32_t itemSize);

    // Checks a whole head read from a file and gives its stored version. A missing
    // tag, a stored head or item size other than the record type's, and a stored
    // version below the type's throw std::runtime_error; the messages start with
    // `logName` and give the offset of the offending field.
    static int32_t Check(std::span<const uint8_t> head, const std::string& logName, int32_t version, int32_t headSize,
                         int32_t itemSize);

    // Whether `bytes` is the start of the head Make() gives: a head whose writing was
    // cut short, in a file that holds nothing else yet.
    static bool IsStartOf(std::span<const uint8_t> bytes, int32_t version, int32_t headSize, int32_t itemSize);
};

}  // namespace storage
