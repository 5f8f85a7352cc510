/*
 * Passes console messages through a queue into a ring file on the main thread. Awake opens the
 * ring before it subscribes, LateUpdate drains the queue, and Stop unsubscribes and drains it once
 * more. Unlike DebugHelper, it applies no level filter and puts nothing back: a batch that was
 * taken is written once.
 */
#include "foundation/DebugLogRing.h"

#include <chrono>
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

DebugLogRing::~DebugLogRing() { Stop(); }

void DebugLogRing::Awake() {
    // A non-zero subscription means Awake has already run; a second listener would queue every
    // message twice.
    if (mSubscription != 0) return;
    mRing = RecyclerFile::GetFile(std::string(RING_FILE_NAME), RING_CAPACITY);
    mInbox = std::make_shared<LogInbox<DebugHelper::LogItem>>(MAX_PENDING_LOGS);
    mSubscription = engine::Console::Subscribe([inbox = mInbox](const engine::LogMessage& message) {
        if (tl_writingRing) return;
        inbox->Push(
            DebugHelper::LogItem{message.text, message.stackTrace, message.type, std::chrono::system_clock::now()});
    });
}

void DebugLogRing::LateUpdate() { WritePending(); }

void DebugLogRing::OnDestroy() { Stop(); }

std::size_t DebugLogRing::PendingCount() const { return mInbox ? mInbox->Size() : 0; }

void DebugLogRing::WritePending() {
    if (!mInbox || !mRing) return;
    const LogInbox<DebugHelper::LogItem>::Batch batch = mInbox->TakeAll();
    // The flag is per thread, so messages that other threads log during the write are still
    // queued.
    tl_writingRing = true;
    // The count goes first because the dropped messages were older than those still in the batch.
    if (batch.dropped > 0) {
        mRing->Write(
            DebugHelper::FormatLine(DebugHelper::LogItem{fmt::format(fmt::runtime(DROPPED_MESSAGE), batch.dropped), "",
                                                         engine::LogType::Warning, std::chrono::system_clock::now()}));
    }
    for (const auto& item : batch.items) mRing->Write(DebugHelper::FormatLine(item));
    tl_writingRing = false;
}

void DebugLogRing::Stop() {
    // OnDestroy and the destructor both come here; the second call finds 0 and returns.
    if (mSubscription == 0) return;
    engine::Console::Unsubscribe(mSubscription);
    mSubscription = 0;
    WritePending();
}
