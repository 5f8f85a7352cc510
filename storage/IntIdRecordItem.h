#pragma once
// A record keyed by a 32-bit integer, stored as the slot's first 4 bytes. Record
// types with more fields derive from it, call its FromData/ToData first and write
// their own fields after the id.
#include "storage/RecordItem.h"

namespace storage {

class IntIdRecordItem : public RecordItem {
public:
    int32_t intId = 0;

    std::string ToString() const override;
    int GetItemSize() const override { return BYTE_PER_INT; }
    bool IsIntId() const override { return true; }
    std::string GetStringId() const override { return {}; }
    void SetStringId(const std::string&) override {}
    int32_t GetIntId() const override { return intId; }
    void SetIntId(int32_t id) override { intId = id; }
    void FromData(std::span<const uint8_t> buffer, int& index, int end) override;
    void ToData(std::span<uint8_t> buffer, int& index, int end) const override;
};

}  // namespace storage
