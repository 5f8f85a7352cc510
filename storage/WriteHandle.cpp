/*
 * Creates the missing folders, then opens the file with the POSIX call, leaving existing bytes in
 * place; the caller closes the descriptor.
 */
#include "storage/WriteHandle.h"

#include <fcntl.h>

#include <cerrno>
#include <system_error>

namespace storage {

int OpenForWriting(const std::filesystem::path& folder, const std::filesystem::path& file, const char*& failedStep) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        // The filesystem library reports through `error`, while callers read errno.
        errno = error.value();
        failedStep = "cannot create the folder of";
        return -1;
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) failedStep = "cannot open for writing";
    return fd;
}

}  // namespace storage
