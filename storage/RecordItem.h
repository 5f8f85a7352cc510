#pragma once
// Base of the fixed-size records kept in a RecordFile. A record knows its layout
// (version, head size, item size), its id kind, and how to read and write its slot.
#include <cstdint>
#include <span>
#include <string>

namespace storage {

class RecordItem {
public:
    static constexpr int HEAD_SIZE_MIN = 36;
    static constexpr int BYTE_PER_INT = 4;

    // File offset of the record's slot; -1 until it was read from or written to the file.
    int32_t position = -1;

    virtual ~RecordItem() = default;

    // Type name + ": position=" + position; derived types append their fields.
    virtual std::string ToString() const;
    virtual int GetVersion() const { return 0; }
    virtual int GetHeadSize() const { return HEAD_SIZE_MIN; }
    virtual int GetItemSize() const = 0;
    virtual bool IsIntId() const = 0;
    virtual std::string GetStringId() const = 0;
    virtual void SetStringId(const std::string& id) = 0;
    virtual int32_t GetIntId() const = 0;
    virtual void SetIntId(int32_t id) = 0;
    // Read or write the record at buffer[index], advancing index; end is index + item
    // size. Bytes outside the buffer throw (ByteUtil), bytes past `end` are reported
    // by the file.
    virtual void FromData(std::span<const uint8_t> buffer, int& index, int end) = 0;
    virtual void ToData(std::span<uint8_t> buffer, int& index, int end) const = 0;

    // The record type's unqualified class name, for messages.
    std::string TypeName() const;
};

}  // namespace storage
