// What a store syncs to disk: a new store file is made without a sync (it holds nothing
// yet), and the first durable commit syncs the file before the commit returns, so a
// power loss can never leave the commit in a log whose main file is gone. The test
// counts the process's fsync calls by the file they name, passing each on.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "StoreTestFolder.h"
#include "platform/engine/KeyValueStore.h"

namespace {

std::mutex syncedMutex;
std::vector<std::pair<dev_t, ino_t>> synced;  // the files fsync was called on, in order

std::pair<dev_t, ino_t> FileOf(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return {info.st_dev, info.st_ino};
}

int Syncs(const std::filesystem::path& path) {
    const auto file = FileOf(path);
    std::lock_guard lock(syncedMutex);
    int count = 0;
    for (const auto& seen : synced) count += seen == file ? 1 : 0;
    return count;
}

}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        std::lock_guard lock(syncedMutex);
        synced.emplace_back(info.st_dev, info.st_ino);
    }
    return real(fd);
}

TEST_F(StoreTest, ANewFileIsSyncedByItsFirstDurableCommitNotBefore) {
    engine::KeyValueStore store(file_);
    store.SetInt("coins", 5);
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(Syncs(file_), 0) << "neither making the file nor a plain commit syncs it";
    store.SetInt("coins", 6);
    ASSERT_TRUE(store.CommitDurable());
    EXPECT_EQ(Syncs(file_), 1) << "the durable commit synced the new file first";
    EXPECT_GE(Syncs(file_.parent_path()), 1) << "and the folder's entry for it";
    store.SetInt("coins", 7);
    ASSERT_TRUE(store.CommitDurable());
    EXPECT_EQ(Syncs(file_), 1) << "once is enough";
    EXPECT_EQ(engine::KeyValueStore(file_).GetInt("coins"), 7);
}
