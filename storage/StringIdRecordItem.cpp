/*
 * Moves a text id between memory and its fixed 16-byte field. CheckId guards both setting and
 * writing, while reading validates the raw bytes instead.
 */
#include "storage/StringIdRecordItem.h"

#include <cstring>
#include <stdexcept>

#include "storage/ByteUtil.h"

namespace storage {

void StringIdRecordItem::CheckId(const std::string& id) {
    // Counts bytes, not characters: six 3-byte characters make 18 and are refused.
    if (id.size() > static_cast<size_t>(MAX_ID_LENGTH)) {
        throw std::invalid_argument("id=" + id + " longer than " + std::to_string(MAX_ID_LENGTH));
    }
    if (id.find('\0') != std::string::npos) {
        throw std::invalid_argument("id=" + id + " contains a zero byte");
    }
}

std::string StringIdRecordItem::ToString() const { return RecordItem::ToString() + ": id=" + stringId; }

void StringIdRecordItem::SetStringId(const std::string& id) {
    CheckId(id);
    stringId = id;
}

void StringIdRecordItem::FromData(std::span<const uint8_t> buffer, int& index, int) {
    // Kept because GetString moves `index` on.
    const int start = index;
    std::string id = ByteUtil::GetString(buffer, index, MAX_ID_LENGTH);
    // GetString checked the range; look at the raw bytes to tell text from damage.
    const uint8_t* raw = buffer.data() + start;
    const auto* zero = static_cast<const uint8_t*>(std::memchr(raw, 0, MAX_ID_LENGTH));
    // An id that fills all 16 bytes has no terminating zero, so the full length is used.
    const size_t length = zero ? static_cast<size_t>(zero - raw) : MAX_ID_LENGTH;
    if (!ByteUtil::IsUtf8({raw, length})) throw std::runtime_error("text id bytes are not UTF-8");
    // Assigned last, so a throw above leaves the old id in place.
    stringId = std::move(id);
}

void StringIdRecordItem::ToData(std::span<uint8_t> buffer, int& index, int) const {
    // Checked again because `stringId` is public and can be set without SetStringId.
    CheckId(stringId);
    ByteUtil::PutString(buffer, index, stringId, MAX_ID_LENGTH, false);
}

}  // namespace storage
