#pragma once
// A sample record for the record-file tests, benchmark and fuzz target: a player's score,
// its id, points and a ratio (12 bytes).
#include <cstdint>
#include <span>

#include "storage/ByteUtil.h"
#include "storage/IntIdRecordItem.h"

namespace testsupport {

class ScoreRecord : public storage::IntIdRecordItem {
public:
    int32_t points = 0;
    float ratio = 0;
    int GetItemSize() const override { return 12; }
    void FromData(std::span<const uint8_t> buffer, int& index, int end) override {
        IntIdRecordItem::FromData(buffer, index, end);
        points = storage::ByteUtil::GetInt(buffer, index);
        ratio = storage::ByteUtil::GetFloat(buffer, index);
    }
    void ToData(std::span<uint8_t> buffer, int& index, int end) const override {
        IntIdRecordItem::ToData(buffer, index, end);
        storage::ByteUtil::PutInt(buffer, index, points);
        storage::ByteUtil::PutFloat(buffer, index, ratio);
    }
};

}  // namespace testsupport
