/*
 * Moves a record's integer id to and from its slot through ByteUtil. The slot's end goes unused,
 * as RecordFile refuses item sizes too small for the id.
 */
#include "storage/IntIdRecordItem.h"

#include "storage/ByteUtil.h"

namespace storage {

std::string IntIdRecordItem::ToString() const { return RecordItem::ToString() + ": id=" + std::to_string(intId); }

void IntIdRecordItem::FromData(std::span<const uint8_t> buffer, int& index, int) {
    intId = ByteUtil::GetInt(buffer, index);
}

void IntIdRecordItem::ToData(std::span<uint8_t> buffer, int& index, int) const {
    ByteUtil::PutInt(buffer, index, intId);
}

}  // namespace storage
