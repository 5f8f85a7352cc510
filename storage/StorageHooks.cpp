/*
 * Forwards each call to its bound function and settles what happens when none is bound: the clear
 * list calls do nothing, WaitThen returns false without running `then`, and the copy falls back to
 * std::filesystem.
 */
#include "storage/StorageHooks.h"

#include <system_error>

namespace storage {

void StorageHooks::AddOnClear(const void* owner, Action handler) {
    if (addOnClear) addOnClear(owner, std::move(handler));
}

void StorageHooks::RemoveOnClear(const void* owner) {
    if (removeOnClear) removeOnClear(owner);
}

bool StorageHooks::WaitThen(std::function<bool()> keepWaiting, Action then) {
    if (!waitThen) return false;
    waitThen(std::move(keepWaiting), std::move(then));
    return true;
}

void StorageHooks::CopyFileChecked(const std::filesystem::path& src, const std::filesystem::path& dst, bool overwrite) {
    if (copyFileChecked) {
        copyFileChecked(src, dst, overwrite);
        return;
    }
    namespace fs = std::filesystem;
    if (!fs::exists(src)) return;
    const fs::path target = fs::is_directory(dst) ? dst / src.filename() : dst;
    std::error_code same;
    // Copying a file onto itself is skipped. With the error_code, a target that does not exist yet
    // gives false instead of throwing, so the copy goes ahead.
    if (fs::equivalent(src, target, same)) return;
    fs::copy_file(src, target, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing);
}

void StorageHooks::Reset() {
    addOnClear = nullptr;
    removeOnClear = nullptr;
    waitThen = nullptr;
    copyFileChecked = nullptr;
}

}  // namespace storage
