// A power cut for tests, loaded with LD_PRELOAD into the game: every write to the
// store and the cash-out account files that was not followed by an fsync of that file
// is dropped, as a machine losing power drops what sits in the OS cache. The shim keeps
// each file's content as of its last fsync (and of its rename into place); at the N-th
// fsync of those files (POWERCUT_AT=N) it puts every file back to that content, removes
// the shared-memory indexes SQLite rebuilds, and ends the process at once. Every counted
// fsync appends one line to POWERCUT_LOG, so a first run can count the boundaries.
//   POWERCUT_DATA  the data folder (store.sqlite, host/cashout.sqlite and their logs)
//   POWERCUT_AT    the fsync to cut at; 0 or unset: only count
//   POWERCUT_LOG   the file the fsyncs are counted in
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kFiles = 4 };
static const char* const kNames[kFiles] = {"store.sqlite", "store.sqlite-wal", "host/cashout.sqlite",
                                           "host/cashout.sqlite-wal"};

struct Shadow {
    char path[PATH_MAX + 64];
    int present;
    char* bytes;
    size_t size;
};

static struct Shadow shadows[kFiles];
static long cutAt = 0;
static long syncs = 0;
static const char* logFile = NULL;
static int active = 0;

static int (*realFsync)(int) = NULL;
static int (*realFdatasync)(int) = NULL;
static int (*realRename)(const char*, const char*) = NULL;
static int (*realUnlink)(const char*) = NULL;

static void Capture(struct Shadow* shadow, const char* from) {
    free(shadow->bytes);
    shadow->bytes = NULL;
    shadow->size = 0;
    shadow->present = 0;
    int fd = open(from, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info;
    if (fstat(fd, &info) == 0) {
        shadow->bytes = malloc((size_t)info.st_size + 1);
        size_t done = 0;
        while (shadow->bytes && done < (size_t)info.st_size) {
            ssize_t got = pread(fd, shadow->bytes + done, (size_t)info.st_size - done, (off_t)done);
            if (got <= 0) break;
            done += (size_t)got;
        }
        shadow->size = done;
        shadow->present = 1;
    }
    close(fd);
}

static struct Shadow* Tracked(const char* path) {
    char resolved[PATH_MAX];
    if (!path || !realpath(path, resolved)) {
        // A file about to be created or already gone: compare the path as given.
        if (!path) return NULL;
        snprintf(resolved, sizeof resolved, "%s", path);
    }
    for (int i = 0; i < kFiles; ++i) {
        if (strcmp(shadows[i].path, resolved) == 0 || strcmp(shadows[i].path, path) == 0) return &shadows[i];
    }
    return NULL;
}

static struct Shadow* TrackedFd(int fd) {
    char link[64], path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0) return NULL;
    path[length] = '\0';
    return Tracked(path);
}

static void Cut(void) {
    for (int i = 0; i < kFiles; ++i) {
        if (shadows[i].present) {
            int fd = open(shadows[i].path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd >= 0) {
                size_t done = 0;
                while (done < shadows[i].size) {
                    ssize_t put = write(fd, shadows[i].bytes + done, shadows[i].size - done);
                    if (put <= 0) break;
                    done += (size_t)put;
                }
                close(fd);
            }
        } else {
            realUnlink(shadows[i].path);
        }
        char shm[sizeof shadows[0].path + 8];
        snprintf(shm, sizeof shm, "%.4000s-shm", shadows[i].path);
        realUnlink(shm);
    }
    const char note[] = "power cut\n";
    if (write(2, note, sizeof note - 1) < 0) {}
    _exit(137);
}

static void AfterSync(struct Shadow* shadow) {
    Capture(shadow, shadow->path);
    ++syncs;
    if (logFile) {
        FILE* log = fopen(logFile, "a");
        if (log) {
            fprintf(log, "%s\n", shadow->path);
            fclose(log);
        }
    }
    if (cutAt > 0 && syncs == cutAt) Cut();
}

__attribute__((constructor)) static void Start(void) {
    realFsync = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    realFdatasync = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    realRename = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    realUnlink = (int (*)(const char*))dlsym(RTLD_NEXT, "unlink");
    const char* data = getenv("POWERCUT_DATA");
    if (!data) return;
    char folder[PATH_MAX];
    if (!realpath(data, folder)) return;
    for (int i = 0; i < kFiles; ++i) {
        snprintf(shadows[i].path, sizeof shadows[i].path, "%s/%s", folder, kNames[i]);
        // What is on disk at the start survived: it is the first durable state.
        Capture(&shadows[i], shadows[i].path);
    }
    const char* at = getenv("POWERCUT_AT");
    cutAt = at ? strtol(at, NULL, 10) : 0;
    logFile = getenv("POWERCUT_LOG");
    active = 1;
}

int fsync(int fd) {
    int result = realFsync(fd);
    struct Shadow* shadow = active && result == 0 ? TrackedFd(fd) : NULL;
    if (shadow) AfterSync(shadow);
    return result;
}

int fdatasync(int fd) {
    int result = realFdatasync(fd);
    struct Shadow* shadow = active && result == 0 ? TrackedFd(fd) : NULL;
    if (shadow) AfterSync(shadow);
    return result;
}

int rename(const char* from, const char* to) {
    int result = realRename(from, to);
    struct Shadow* shadow = active && result == 0 ? Tracked(to) : NULL;
    // A file renamed into place was made whole (and synced) under its temporary name.
    if (shadow) Capture(shadow, shadow->path);
    return result;
}

int unlink(const char* path) {
    struct Shadow* shadow = active ? Tracked(path) : NULL;
    int result = realUnlink(path);
    if (shadow && result == 0) {
        free(shadow->bytes);
        shadow->bytes = NULL;
        shadow->size = 0;
        shadow->present = 0;
    }
    return result;
}
