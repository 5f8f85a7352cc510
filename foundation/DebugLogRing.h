#pragma once
// Keeps the game's debug log across runs in a size-bounded ring file, RING_FILE_NAME in
// the folder "Log" of the persistent data folder: every console message, as the line
// DebugHelper writes for it, becomes one item of the ring. A scene component on the
// object that survives scene loads beside DebugHelper.
//
// Messages may arrive on any thread: they wait in a locked queue (at most
// MAX_PENDING_LOGS, the oldest dropped beyond that) and the main thread writes them in
// LateUpdate, every frame. On destruction, and when the engine frees it without hooks,
// it stops listening and writes what is still queued. The ring's own file warnings are
// not fed back into it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/DebugHelper.h"
#include "foundation/LogInbox.h"
#include "foundation/RecyclerFile.h"
#include "platform/engine/Component.h"

class DebugLogRing : public engine::Component {
public:
    static constexpr std::string_view RING_FILE_NAME = "GameLog.txt";
    static constexpr int64_t RING_CAPACITY = RecyclerFile::DEFAULT_CAPACITY;
    static constexpr std::size_t MAX_PENDING_LOGS = 10000;
    // The item written in place of dropped messages; {} is their number.
    static constexpr std::string_view DROPPED_MESSAGE =
        "{} console messages dropped before the ring log could take them";

    DebugLogRing() = default;
    ~DebugLogRing() override;
    DebugLogRing(const DebugLogRing&) = delete;
    DebugLogRing& operator=(const DebugLogRing&) = delete;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The ring file, open from Awake on.
    const std::shared_ptr<RecyclerFile>& ring() const { return mRing; }
    std::size_t PendingCount() const;

private:
    void WritePending();
    void Stop();

    std::shared_ptr<LogInbox<DebugHelper::LogItem>> mInbox;
    std::shared_ptr<RecyclerFile> mRing;
    int mSubscription = 0;
};
