#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "app/ExitStatus.h"
#include "platform/engine/Console.h"

namespace app {

namespace {

std::string ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t read = pread(fd, text, sizeof text - 1, 0);
    std::string holder(text, read > 0 ? static_cast<size_t>(read) : 0);
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    return holder;
}

std::optional<long> ParsePid(const std::string& text) {
    // Eighteen digits at most keep the value within a 64-bit long, so std::stol cannot overflow;
    // an empty or damaged file gives no id.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stol(text);
}

// True when `fd` is still the file at `path`: a run that ended may have removed the
// file between our open and our lock, and a lock on a removed file holds nothing.
bool StillAtPath(int fd, const std::filesystem::path& path) {
    struct stat opened {
    }, named{};
    return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : folder_(folder), file_(folder / kFileName) {
    std::error_code error;
    createdFolder_ = std::filesystem::create_directories(folder_, error);
    if (error) {
        throw std::runtime_error("cannot create the data folder \"" + folder_.string() + "\": " + error.message());
    }
    for (;;) {
        // Never through a planted link: it would have us truncate and write its target.
        fd_ = open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd_ < 0) {
            std::string reason = std::strerror(errno);
            if (errno == ELOOP) reason = std::string(kFileName).append(" is a symbolic link");
            if (createdFolder_) std::filesystem::remove(folder_, error);
            throw std::runtime_error("cannot write in the data folder \"" + folder_.string() + "\": " + reason);
        }
        if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            const std::string holder = ReadHolder(fd_);
            close(fd_);
            fd_ = -1;
            throw ExitError(kExitUsage, "the data folder \"" + folder_.string() + "\" is in use by process " +
                                            (holder.empty() ? std::string("(unknown)") : holder) +
                                            " (one run at a time per data folder)");
        }
        if (StillAtPath(fd_, file_)) break;
        close(fd_);
    }
    tookOverFrom_ = ParsePid(ReadHolder(fd_));
    if (tookOverFrom_) {
        engine::Console::Warning("took over the data folder \"" + folder_.string() + "\" from process " +
                                 std::to_string(*tookOverFrom_) + ", which no longer holds it");
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd_, 0) != 0 || pwrite(fd_, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        engine::Console::Warning("could not write the process id into \"" + file_.string() +
                                 "\": " + std::strerror(errno));
    }
}

DataFolderLock::~DataFolderLock() {
    // Removed while still locked: a run that opened the file meanwhile sees that it
    // locked a removed file and opens again.
    unlink(file_.c_str());
    close(fd_);
    if (createdFolder_) {
        std::error_code ignored;
        // Parent folders that the constructor created along the way stay.
        std::filesystem::remove(folder_, ignored);  // only when empty
    }
}

}  // namespace app
