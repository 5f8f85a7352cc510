#include "foundation/DebugLogRing.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "foundation/DebugHelper.h"
#include "platform/engine/Console.h"

namespace {
// Set while the ring writes on this thread, so that its own file warnings (reported
// on the console by RecyclerFile) are not queued for the ring that just failed.
thread_local bool tl_writingRing = false;
}  // namespace

struct DebugLogRing::Inbox {
    void Push(DebugHelper::LogItem item) {
        std::lock_guard lock(mutex);
        if (items.size() >= MAX_PENDING_LOGS) {
            items.pop_front();
            ++dropped;
        }
        items.push_back(std::move(item));
    }

    mutable std::mutex mutex;
    std::deque<DebugHelper::LogItem> items;
    std::size_t dropped = 0;
};

DebugLogRing::~DebugLogRing() { Stop(); }

void DebugLogRing::Awake() {
    if (mSubscription != 0) return;
    mRing = RecyclerFile::GetFile(std::string(RING_FILE_NAME), RING_CAPACITY);
    mInbox = std::make_shared<Inbox>();
    mSubscription = engine::Console::Subscribe([inbox = mInbox](const engine::LogMessage& message) {
        if (tl_writingRing) return;
        inbox->Push(DebugHelper::LogItem{message.text, message.stackTrace, message.type, std::chrono::system_clock::now()});
    });
}

void DebugLogRing::LateUpdate() { WritePending(); }

void DebugLogRing::OnDestroy() { Stop(); }

std::size_t DebugLogRing::PendingCount() const {
    if (!mInbox) return 0;
    std::lock_guard lock(mInbox->mutex);
    return mInbox->items.size();
}

void DebugLogRing::WritePending() {
    if (!mInbox || !mRing) return;
    std::deque<DebugHelper::LogItem> batch;
    std::size_t dropped = 0;
    {
        std::lock_guard lock(mInbox->mutex);
        batch.swap(mInbox->items);
        dropped = std::exchange(mInbox->dropped, 0);
    }
    tl_writingRing = true;
    if (dropped > 0) {
        mRing->Write(DebugHelper::FormatLine(DebugHelper::LogItem{
            fmt::format("{} console messages dropped before the ring log could take them", dropped), "",
            engine::LogType::Warning, std::chrono::system_clock::now()}));
    }
    for (const auto& item : batch) mRing->Write(DebugHelper::FormatLine(item));
    tl_writingRing = false;
}

void DebugLogRing::Stop() {
    if (mSubscription == 0) return;
    engine::Console::Unsubscribe(mSubscription);
    mSubscription = 0;
    WritePending();
}
