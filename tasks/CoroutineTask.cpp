/*
 * Awaits the wrapped routine as the task's work, then walks the duplicate chain and calls each
 * action, passing false for this task and true for those behind it.
 */
#include "tasks/CoroutineTask.h"

#include "tasks/AsyncTaskScheduler.h"

namespace tasks {

CoroutineTask::CoroutineTask(std::string url, engine::Routine routine, std::function<void(bool)> action)
    : AsyncTaskAdapter(std::move(url)), mRoutine(std::move(routine)), mAction(std::move(action)) {}

void CoroutineTask::StartCoroutine() {
    // Without a routine no task is added, so the action is not called.
    if (mRoutine.valid()) AsyncTaskScheduler::AddTask(shared_from_this(), false);
}

engine::Routine CoroutineTask::DoTask() {
    // Awaited before the chain is read, so duplicates that join while the routine runs are
    // included.
    if (mRoutine.valid()) co_await std::move(mRoutine);
    bool duplicate = false;
    for (std::shared_ptr<AsyncTask> each = shared_from_this(); each;) {
        auto* coroutineTask = dynamic_cast<CoroutineTask*>(each.get());
        if (!coroutineTask) break;
        std::shared_ptr<AsyncTask> next = each->duplicatedTask();
        if (coroutineTask->mAction) coroutineTask->mAction(duplicate);
        each = std::move(next);
        duplicate = true;
    }
}

}  // namespace tasks
