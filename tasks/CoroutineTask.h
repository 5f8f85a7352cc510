#pragma once
// A task that runs an arbitrary routine under a key; when it ends, the action is
// called for this task and for each duplicate that is also a CoroutineTask.
#include <functional>

#include "tasks/AsyncTaskAdapter.h"

namespace tasks {

class CoroutineTask : public AsyncTaskAdapter {
public:
    CoroutineTask(std::string url, engine::Routine routine, std::function<void(bool isDuplicatedTask)> action);

    engine::Routine DoTask() override;
    // Adds the task (not unique) when it has a routine.
    void StartCoroutine();

private:
    engine::Routine mRoutine;
    std::function<void(bool)> mAction;
};

}  // namespace tasks
