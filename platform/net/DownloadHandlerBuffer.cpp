/*
 * Appends each received piece, in arrival order, to the vector that data() returns.
 */
#include "platform/net/DownloadHandlerBuffer.h"

namespace engine {

bool DownloadHandlerBuffer::ReceiveData(const uint8_t* bytes, size_t size, std::string&) {
    mData.insert(mData.end(), bytes, bytes + size);
    return true;
}

}  // namespace engine
