#pragma once
// Runs the framework's asynchronous work on the main thread: keyed tasks with
// per-tag limits and shared duplicate runs, posted and delayed actions, and routines
// with completion callbacks. Lives on a surviving scene object "AsyncTaskScheduler".
// From its Awake on, the event bus's later triggers (EventDispatcher::TriggerDelayed)
// are posted through PostDelayed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "tasks/AsyncTask.h"

namespace tasks {

class AsyncTaskScheduler : public engine::Component {
public:
    static constexpr int TASK_STATE_PENDING = 0;
    static constexpr int TASK_STATE_STARTED = 1;
    static constexpr int TASK_STATE_DONE = 2;
    static constexpr size_t TASK_POOL_MAX_SIZE = 256;
    static constexpr const char* kObjectName = "AsyncTaskScheduler";

    struct TaskItem {
        std::shared_ptr<AsyncTask> task;
        std::string url;
        std::string taskTag;
        bool listenUpdate = false;
        int state = TASK_STATE_PENDING;
        uint64_t generation = 0;  // bumped on every reuse, so a stale routine can tell
        engine::RoutineHandle routine;
    };

    // The scheduler, created on first use; null once quitting.
    static AsyncTaskScheduler* sInstance();
    static void NotifyApplicationIsLaunching();
    static void NotifyApplicationIsQuitting();
    static bool sApplicationIsQuitting();
    // Forgets the instance and the quitting flag, for the next engine in this process.
    static void ResetStatics();

    static void Post(std::function<void()> action);
    static void PostDelayed(std::function<void()> action, float delaySeconds);
    static void StartCoroutineStatic(engine::Routine routine, std::function<void()> action = nullptr);
    // Throws std::invalid_argument for an empty key or a chain added behind a chain.
    static void AddTask(std::shared_ptr<AsyncTask> task, bool unique);
    static void CancelTask(const std::string& url);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Read-only views for tests and diagnostics.
    size_t liveTaskCount() const { return mTaskDic.size(); }
    size_t poolSize() const { return mTaskPool.size(); }
    int runningCount(const std::string& tag) const;

private:
    void DoAddTask(std::shared_ptr<AsyncTask> task, bool unique);
    void StartItem(std::shared_ptr<TaskItem> item);
    engine::Routine RunItem(std::shared_ptr<TaskItem> item, uint64_t generation);
    void RemoveTaskItem(std::shared_ptr<TaskItem> item, bool callFromCancel);
    engine::Routine StartNextAfter(std::string tag, float idleTime);
    void StartNextTask(const std::string& tag);
    std::shared_ptr<TaskItem> TakeItem();

    std::map<std::string, std::shared_ptr<TaskItem>> mTaskDic;
    std::map<std::string, std::vector<std::shared_ptr<TaskItem>>> mAllTaskWithTag;
    std::map<std::string, int> mTaskRunningCountWithTag;
    std::vector<std::shared_ptr<TaskItem>> mTasksListenUpdate;
    std::vector<std::shared_ptr<TaskItem>> mTaskPool;
};

}  // namespace tasks
