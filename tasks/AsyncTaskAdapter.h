/*
 * Holds the settings a task carries and gives the update, cancel and clear hooks empty bodies, so
 * a subclass overrides just the ones it needs. StartTask hands the scheduler a shared pointer to
 * the task itself. The scheduler then links later tasks with the same url through the duplicate
 * pointer.
 */
#pragma once
// AsyncTask with plain fields: callers set tag, limit, idle time and name after
// construction and before StartTask.
#include "tasks/AsyncTask.h"

namespace tasks {

// A shared_ptr must already own the object when StartTask runs; otherwise shared_from_this throws
// std::bad_weak_ptr.
class AsyncTaskAdapter : public AsyncTask, public std::enable_shared_from_this<AsyncTaskAdapter> {
public:
    explicit AsyncTaskAdapter(std::string url) : mUrl(std::move(url)) {}

    std::string url() const override { return mUrl; }
    std::string taskTag() const override { return mTaskTag; }
    int taskCountLimit() const override { return mTaskCountLimit; }
    float taskIdleTime() const override { return mTaskIdleTime; }
    std::string taskName() const override { return mTaskName; }
    std::shared_ptr<AsyncTask> duplicatedTask() const override { return mDuplicatedTask; }
    void SetDuplicatedTask(std::shared_ptr<AsyncTask> task) override { mDuplicatedTask = std::move(task); }
    bool listenUpdate() const override { return mListenUpdate; }
    void SetListenUpdate(bool listen) override { mListenUpdate = listen; }
    void OnTaskUpdate(bool) override {}
    void OnCancel(bool) override {}
    void OnClear(bool) override {}

    void SetTaskTag(std::string tag) { mTaskTag = std::move(tag); }
    void SetTaskCountLimit(int limit) { mTaskCountLimit = limit; }
    void SetTaskIdleTime(float seconds) { mTaskIdleTime = seconds; }
    void SetTaskName(std::string name) { mTaskName = std::move(name); }

    // Hands this task to the scheduler.
    void StartTask(bool unique);

protected:
    std::string mUrl;

private:
    std::shared_ptr<AsyncTask> mDuplicatedTask;
    bool mListenUpdate = false;
    std::string mTaskTag;
    // Zero or less means no limit.
    int mTaskCountLimit = 0;
    // Read when the task is removed: a negative value starts the tag's next task at once, zero
    // starts it a frame later.
    float mTaskIdleTime = 0;
    std::string mTaskName;
};

}  // namespace tasks
