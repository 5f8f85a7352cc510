#pragma once
// Writes a whole file on a worker thread of its own. A wait object: it keeps waiting
// until the worker has finished, which it publishes last through one atomic state
// (release; read with acquire), so the outcome and error text are safe to read once
// keepWaiting() is false. The bytes go to a temporary file in the same folder that
// is synced and then renamed over the target, so an interrupted save leaves the
// previous file whole.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace storage {

class AsyncFileSaver {
public:
    // Called on the main thread with the path and whether the file was written.
    using Callback = std::function<void(const std::filesystem::path& path, bool saved)>;

    // Creates the file's folder when missing and starts the worker.
    AsyncFileSaver(std::filesystem::path filePath, std::vector<uint8_t> dataToSave);
    // Waits for the worker.
    ~AsyncFileSaver();
    AsyncFileSaver(const AsyncFileSaver&) = delete;
    AsyncFileSaver& operator=(const AsyncFileSaver&) = delete;

    // Starts the save and a routine on the scheduler (StorageHooks::waitThen) that
    // waits for it and then calls `callback`. Without a bound routine host the saver
    // is only returned, for the caller to poll; asking for a callback then throws
    // std::logic_error before anything is written.
    static std::shared_ptr<AsyncFileSaver> SaveFile(std::filesystem::path filePath, std::vector<uint8_t> dataToSave,
                                                    Callback callback = {});

    bool keepWaiting() const { return mState.load(std::memory_order_acquire) == State::Writing; }
    // Whether the file was written; false while writing and after a failure.
    bool saved() const { return mState.load(std::memory_order_acquire) == State::Saved; }
    // Why the save failed; empty otherwise. Read only once keepWaiting() is false.
    const std::string& error() const { return mError; }
    const std::filesystem::path& path() const { return mPath; }

private:
    enum class State { Writing, Saved, Failed };

    void Write();  // the worker

    const std::filesystem::path mPath;
    const std::vector<uint8_t> mData;
    std::string mError;  // written by the worker before it publishes Failed
    std::atomic<State> mState{State::Writing};
    std::thread mWorker;
};

}  // namespace storage
