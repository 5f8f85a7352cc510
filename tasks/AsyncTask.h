#pragma once
// A unit of asynchronous work run by the AsyncTaskScheduler under a URL-like key.
// Tasks with the same key share one run: later ones ride along as duplicates.
#include <memory>
#include <string>

#include "platform/engine/Routine.h"

namespace tasks {

class AsyncTask {
public:
    virtual ~AsyncTask() = default;
    virtual std::string url() const = 0;
    // Concurrency group; empty means never limited.
    virtual std::string taskTag() const = 0;
    // How many tasks of the tag may run at once; 0 or less means no limit.
    virtual int taskCountLimit() const = 0;
    // Pause after a started task of the tag is removed: 0 = one frame, < 0 = none.
    virtual float taskIdleTime() const = 0;
    virtual std::string taskName() const = 0;
    virtual std::shared_ptr<AsyncTask> duplicatedTask() const = 0;
    virtual void SetDuplicatedTask(std::shared_ptr<AsyncTask> task) = 0;
    virtual bool listenUpdate() const = 0;
    virtual void SetListenUpdate(bool listen) = 0;
    virtual void OnTaskUpdate(bool isDuplicatedTask) = 0;
    virtual engine::Routine DoTask() = 0;
    virtual void OnCancel(bool isDuplicatedTask) = 0;
    virtual void OnClear(bool isDuplicatedTask) = 0;
    // The task's text form, used in error messages.
    virtual std::string ToString() const { return "AsyncTask(" + url() + ")"; }
};

}  // namespace tasks
