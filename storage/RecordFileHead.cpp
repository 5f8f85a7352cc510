/*
 * Builds and verifies the 36-byte prefix of a record file. Make writes three 12-byte fields, each
 * an 8-byte tag followed by a 32-bit value; Check reads them back at the header's fixed offsets,
 * and IsStartOf compares raw bytes with a fresh Make result. The order of writing and those
 * offsets must therefore change together.
 */
#include "storage/RecordFileHead.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "storage/ByteUtil.h"

namespace storage {

namespace {

void PutTag(std::span<uint8_t> head, int& i, std::string_view tag, int32_t value) {
    std::memcpy(head.data() + i, tag.data(), tag.size());
    i += static_cast<int>(tag.size());
    ByteUtil::PutInt(head, i, value);
}

// The tagged value at `offset`; throws when the tag is not there.
int32_t TaggedValue(std::span<const uint8_t> head, int offset, std::string_view tag, const std::string& logName) {
    // There is no bounds test here: Check has already ensured 36 bytes, which just covers the last
    // field (24 + 8 + 4 = 36).
    if (std::memcmp(head.data() + offset, tag.data(), tag.size()) != 0) {
        throw std::runtime_error(logName + " is damaged: no \"" + std::string(tag) + "\" tag at offset " +
                                 std::to_string(offset));
    }
    int i = offset + RecordFileHead::TAG_SIZE;
    return ByteUtil::GetInt(head, i);
}

}  // namespace

std::vector<uint8_t> RecordFileHead::Make(int32_t version, int32_t headSize, int32_t itemSize) {
    // A headSize under 36 still gets 36 bytes so that the three fields fit; the value stored is
    // headSize as given.
    std::vector<uint8_t> head(static_cast<size_t>(std::max(headSize, 36)), 0);
    int i = 0;
    PutTag(head, i, VERSION_STRING, version);
    PutTag(head, i, HEAD_SIZE_STRING, headSize);
    PutTag(head, i, ITEM_SIZE_STRING, itemSize);
    return head;
}

int32_t RecordFileHead::Check(std::span<const uint8_t> head, const std::string& logName, int32_t version,
                              int32_t headSize, int32_t itemSize) {
    if (head.size() < 36) {
        throw std::runtime_error(logName + " is damaged: head cut short at offset " + std::to_string(head.size()));
    }
    const int32_t storedVersion = TaggedValue(head, VERSION_OFFSET, VERSION_STRING, logName);
    const int32_t storedHeadSize = TaggedValue(head, HEAD_SIZE_OFFSET, HEAD_SIZE_STRING, logName);
    const int32_t storedItemSize = TaggedValue(head, ITEM_SIZE_OFFSET, ITEM_SIZE_STRING, logName);
    // Tested before the sizes, so an older file with another layout gets this message and not one
    // about damage. A newer stored version passes and is returned.
    if (storedVersion < version) throw std::runtime_error("Update version is not implemented. Could clear app datas.");
    if (storedHeadSize != headSize) {
        throw std::runtime_error(logName + " is damaged: head size " + std::to_string(storedHeadSize) + " at offset " +
                                 std::to_string(HEAD_SIZE_OFFSET + TAG_SIZE) + " is not the record type's " +
                                 std::to_string(headSize));
    }
    if (storedItemSize != itemSize) {
        throw std::runtime_error(logName + " is damaged: item size " + std::to_string(storedItemSize) + " at offset " +
                                 std::to_string(ITEM_SIZE_OFFSET + TAG_SIZE) + " is not the record type's " +
                                 std::to_string(itemSize));
    }
    return storedVersion;
}

bool RecordFileHead::IsStartOf(std::span<const uint8_t> bytes, int32_t version, int32_t headSize, int32_t itemSize) {
    const std::vector<uint8_t> head = Make(version, headSize, itemSize);
    // The length test comes first because std::equal reads as many head bytes as `bytes` holds.
    // Empty input counts as a start.
    return bytes.size() <= head.size() && std::equal(bytes.begin(), bytes.end(), head.begin());
}

}  // namespace storage
