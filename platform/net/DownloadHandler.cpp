/*
 * Gives handlers an empty body by default, and text as a byte-for-byte copy of data().
 */
#include "platform/net/DownloadHandler.h"

namespace engine {

const std::vector<uint8_t>& DownloadHandler::data() const {
    // Static, so the returned reference stays valid.
    static const std::vector<uint8_t> none;
    return none;
}

std::string DownloadHandler::text() const {
    const std::vector<uint8_t>& bytes = data();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace engine
