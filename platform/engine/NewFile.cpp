/*
 * Takes a file from creation to its final name with POSIX calls. fd_ stays open from the
 * constructor until Close, so Write must come before it; Commit calls Close itself, and committed_
 * tells the destructor that nothing is left to remove.
 */
#include "platform/engine/NewFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

[[noreturn]] void Throw(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// A rename is recorded in the folder, so the folder is synced as well. Failure is ignored: the
// file is already in place.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

NewFile::NewFile(const std::filesystem::path& target) : target_(target) {
    std::string pattern = target.string() + ".tmp-XXXXXX";
    // mkostemp writes the chosen name over the X's, so temporary_ is taken from pattern
    // afterwards.
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) Throw(errno, "cannot create a file beside \"" + target.string() + "\"");
    temporary_ = pattern;
}

NewFile::~NewFile() {
    if (fd_ >= 0) close(fd_);
    if (committed_) return;
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::filesystem::remove(temporary_.string() + suffix, ignored);
    }
}

void NewFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Throw(errno, "cannot write \"" + target_.string() + "\"");
        }
        // write may take only part of the bytes; the loop sends the rest.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

void NewFile::Close(bool flush) {
    if (fd_ < 0) return;
    const int flushed = flush ? fsync(fd_) : 0;
    // Saved now because close may change errno.
    const int error = errno;
    close(fd_);
    fd_ = -1;
    if (flushed != 0) Throw(error, "cannot write \"" + target_.string() + "\"");
}

void NewFile::Commit(bool replace, bool flushFolder) {
    Close();
    // RENAME_NOREPLACE checks and moves in one step, so no file can slip in between.
    const int moved = replace ? rename(temporary_.c_str(), target_.c_str())
                              : renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE);
    if (moved != 0) Throw(errno, "cannot put \"" + target_.string() + "\" in place");
    committed_ = true;
    if (flushFolder) SyncFolder(target_.parent_path());
}

void WriteNewFile(const std::filesystem::path& target, std::string_view bytes) {
    NewFile file(target);
    file.Write(bytes);
    file.Commit();
}

bool IsSymbolicLink(const std::filesystem::path& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace engine
