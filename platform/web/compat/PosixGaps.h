#pragma once
// Included into every file of the browser build (and only there), after LibcxxGaps.h:
// the Linux calls the engine makes that emscripten's C library has not. The page runs
// one thread over its own in-memory file system, so "rename unless the target exists"
// is a check then a rename, with nothing in between.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
inline int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
    if (fromFolder != AT_FDCWD || toFolder != AT_FDCWD || (flags & ~RENAME_NOREPLACE) != 0) {
        errno = EINVAL;
        return -1;
    }
    struct stat existing;
    if ((flags & RENAME_NOREPLACE) && lstat(to, &existing) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from, to);
}
#endif
