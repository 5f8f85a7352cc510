/*
 * Writes a transfer's body to disk through one output stream, which Begin opens, ReceiveData fills
 * and Complete closes. Failures are returned with a message naming the path.
 */
#include "platform/net/DownloadHandlerFile.h"

#include <cerrno>
#include <cstring>

namespace engine {

bool DownloadHandlerFile::Begin(std::string& problem) {
    mBegun = true;
    std::error_code error;
    // A bare file name has no folder to create, so the step is skipped.
    if (mPath.has_parent_path()) std::filesystem::create_directories(mPath.parent_path(), error);
    if (error) {
        problem = "cannot create the folder of " + mPath.string() + ": " + error.message();
        return false;
    }
    mFile.open(mPath, std::ios::binary | std::ios::trunc);
    if (!mFile) {
        problem = "cannot write " + mPath.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool DownloadHandlerFile::ReceiveData(const uint8_t* bytes, size_t size, std::string& problem) {
    mFile.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!mFile) {
        problem = "cannot write " + mPath.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void DownloadHandlerFile::Complete(bool aborted) {
    if (mFile.is_open()) mFile.close();
    // mBegun keeps an abort that comes before Begin from deleting a file this handler never tried
    // to open.
    if (aborted && removeFileOnAbort && mBegun) {
        std::error_code ignored;
        std::filesystem::remove(mPath, ignored);
    }
}

}  // namespace engine
