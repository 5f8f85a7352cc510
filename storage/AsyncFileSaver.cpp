/*
 * Saves one byte vector per object, on a thread started by the constructor. Each step of Write
 * runs only while no earlier step has failed, so the first failure is the one reported. SaveFile
 * builds the saver under shared ownership and hands it to a waiting routine, which polls
 * keepWaiting() and then reports the path and outcome.
 */
#include "storage/AsyncFileSaver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "storage/StorageHooks.h"

namespace storage {

AsyncFileSaver::AsyncFileSaver(std::filesystem::path filePath, std::vector<uint8_t> dataToSave)
    : mPath(std::move(filePath)), mData(std::move(dataToSave)) {
    // A failure here ends the save before a thread exists: keepWaiting() is false at once and
    // error() already holds its text.
    std::error_code error;
    if (mPath.has_parent_path()) std::filesystem::create_directories(mPath.parent_path(), error);
    if (error) {
        mError = "cannot create the folder of " + mPath.string() + ": " + error.message();
        mState.store(State::Failed, std::memory_order_release);
        return;
    }
    // The thread uses this object's members through this, so the destructor has to join before
    // they are destroyed.
    mWorker = std::thread([this] { Write(); });
}

AsyncFileSaver::~AsyncFileSaver() {
    if (mWorker.joinable()) mWorker.join();
}

void AsyncFileSaver::Write() {
    std::string temp = mPath.string() + ".saving-XXXXXX";
    std::string failure;
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        failure = "cannot create a temporary file beside " + mPath.string() + ": " + std::strerror(errno);
    } else {
        const uint8_t* p = mData.data();
        size_t left = mData.size();
        while (left > 0 && failure.empty()) {
            const ssize_t n = ::write(fd, p, left);
            // A signal interrupted the call before any byte was written, so the same range is
            // tried again.
            if (n < 0 && errno == EINTR) continue;
            // A write of zero bytes sets no errno, so it is reported as a full disk; retrying it
            // could loop forever.
            if (n <= 0) {
                failure = "cannot write " + temp + ": " + std::strerror(n == 0 ? ENOSPC : errno);
            } else {
                p += n, left -= static_cast<size_t>(n);
            }
        }
        // On disk before the rename, so the new name never points at missing bytes.
        if (failure.empty() && ::fsync(fd) != 0) failure = "cannot sync " + temp + ": " + std::strerror(errno);
        // The descriptor is closed even after a failure, but a close error never overwrites an
        // earlier one.
        if (::close(fd) != 0 && failure.empty()) failure = "cannot close " + temp + ": " + std::strerror(errno);
        if (failure.empty() && std::rename(temp.c_str(), mPath.c_str()) != 0) {
            failure = "cannot replace " + mPath.string() + ": " + std::strerror(errno);
        }
        if (!failure.empty()) ::unlink(temp.c_str());
    }
    // The text must be stored before the release below, which makes it visible to a reader that
    // sees the final state.
    mError = failure;
    mState.store(failure.empty() ? State::Saved : State::Failed, std::memory_order_release);
}

std::shared_ptr<AsyncFileSaver> AsyncFileSaver::SaveFile(std::filesystem::path filePath,
                                                         std::vector<uint8_t> dataToSave, Callback callback) {
    if (callback && !StorageHooks::waitThen) {
        throw std::logic_error("AsyncFileSaver cannot call back for " + filePath.string() +
                               ": no routine host is bound");
    }
    auto saver = std::make_shared<AsyncFileSaver>(std::move(filePath), std::move(dataToSave));
    // The routine holds the saver until the worker is done, so the caller may drop it.
    StorageHooks::WaitThen([saver] { return saver->keepWaiting(); },
                           [saver, callback = std::move(callback)] {
                               if (callback) callback(saver->path(), saver->saved());
                           });
    return saver;
}

}  // namespace storage
