#pragma once
// A record keyed by a short text, stored as the slot's first 16 bytes, zero-padded.
// The id is written as its UTF-8 bytes, the encoding it is read back with, so every
// id round-trips (plain ASCII ids give the same bytes as an 8-bit writer). An id
// must fit 16 bytes and hold no zero byte, which would end it early on reading.
#include "storage/RecordItem.h"

namespace storage {

class StringIdRecordItem : public RecordItem {
public:
    static constexpr int MAX_ID_LENGTH = 16;

    std::string stringId;

    // Throws std::invalid_argument for an id the slot cannot hold.
    static void CheckId(const std::string& id);

    std::string ToString() const override;
    int GetItemSize() const override { return MAX_ID_LENGTH; }
    bool IsIntId() const override { return false; }
    std::string GetStringId() const override { return stringId; }
    void SetStringId(const std::string& id) override;
    int32_t GetIntId() const override { return 0; }
    void SetIntId(int32_t) override {}
    // Id bytes that are not UTF-8 text are damage and throw std::runtime_error.
    void FromData(std::span<const uint8_t> buffer, int& index, int end) override;
    void ToData(std::span<uint8_t> buffer, int& index, int end) const override;
};

}  // namespace storage
