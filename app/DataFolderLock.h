#pragma once
// Holds a data folder for one run: an exclusive lock on "lanesweep.lock" inside it,
// the file held open with the holder's process id written in it. Two runs on one folder
// would overwrite each other's progress, so the second is refused. The kernel drops the
// lock of a process that dies, so a lock file left by a killed run is taken over.
#include <filesystem>
#include <optional>

namespace app {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "lanesweep.lock";

    // Creates the folder when it is missing. Throws ExitError (kExitUsage) naming the
    // folder and the holder's process id when another process holds it, and
    // std::runtime_error when the lock file cannot be made.
    explicit DataFolderLock(const std::filesystem::path& folder);
    // Removes the lock file (and the folder, when this lock created it and it is empty).
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // The process id found in a lock file that nobody held any more.
    const std::optional<long>& tookOverFrom() const { return tookOverFrom_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path file_;
    int fd_ = -1;
    bool createdFolder_ = false;
    std::optional<long> tookOverFrom_;
};

}  // namespace app
