/*
 * Runs one legacy load per task and passes the finished loader to the subclass, unless the task
 * was canceled meanwhile.
 */
#include "tasks/WWWAsyncTask.h"

#include <stdexcept>

namespace tasks {

engine::Routine WWWAsyncTask::DoTask() {
    // A task runs once; a second start is a caller's mistake.
    if (mStarted || mWWW) throw std::logic_error("This task is already started, url=" + mUrl);
    mStarted = true;
    // The local pointer keeps the loader alive through the wait even when OnCancel or OnClear
    // resets mWWW.
    std::shared_ptr<engine::LegacyWebLoader> loader = engine::LegacyWebLoader::Load(mUrl);
    mWWW = loader;
    co_await engine::WaitFor(loader);
    if (!loader->isDone() || mCanceled) co_return;
    co_await OnWWWDone(loader, loader->error());
}

void WWWAsyncTask::OnTaskUpdate(bool isDuplicatedTask) {
    if (!mWWW) return;
    const float progress = mWWW->progress();
    // Whole percents are compared, so a move from 0.421 to 0.428 reports nothing.
    if (static_cast<int>(progress * 100) == static_cast<int>(mProgress * 100)) return;
    mProgress = progress;
    OnProgressChange(progress, isDuplicatedTask);
}

void WWWAsyncTask::OnCancel(bool) {
    if (mWWW) {
        mWWW->Dispose();
        mWWW.reset();
    }
    mCanceled = true;
}

void WWWAsyncTask::OnClear(bool) {
    if (mWWW) {
        mWWW->Dispose();
        mWWW.reset();
    }
}

}  // namespace tasks
