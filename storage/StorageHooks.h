#pragma once
// The few services of the wider framework that storage calls: the event bus's clear
// list, the routine host of the task scheduler, and the checked file copy of the file
// utilities. Start-up binds them to the real services; tests bind their own. An
// unbound clear list or routine host simply is not called (see each user).
#include <filesystem>
#include <functional>

namespace storage {

class StorageHooks {
public:
    using Action = std::function<void()>;

    // EventDispatcher.AddOnClear / RemoveOnClear: `owner` identifies the handler, so
    // that one owner's handler can be taken off again.
    static inline std::function<void(const void* owner, Action handler)> addOnClear;
    static inline std::function<void(const void* owner)> removeOnClear;

    // AsyncTaskScheduler: start a routine on the main thread that waits (polling every
    // frame) while keepWaiting() is true, then runs `then`.
    static inline std::function<void(std::function<bool()> keepWaiting, Action then)> waitThen;

    // FileUtils.CopyFileChecked(src, dst, overwrite). Unbound, a plain file copy is used.
    static inline std::function<void(const std::filesystem::path& src, const std::filesystem::path& dst,
                                     bool overwrite)>
        copyFileChecked;

    static void AddOnClear(const void* owner, Action handler);
    static void RemoveOnClear(const void* owner);
    // Gives false when no routine host is bound.
    static bool WaitThen(std::function<bool()> keepWaiting, Action then);
    static void CopyFileChecked(const std::filesystem::path& src, const std::filesystem::path& dst, bool overwrite);
    // Unbinds everything (tests).
    static void Reset();
};

}  // namespace storage
