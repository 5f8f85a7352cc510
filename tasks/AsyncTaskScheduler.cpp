/*
 * Runs asynchronous tasks as engine routines, one run per URL, with an optional limit on how many
 * of a tag run together. DoAddTask chains a task behind a live one with the same URL or gives it
 * an item, which starts at once or waits in its tag's list. RunItem awaits the work;
 * RemoveTaskItem then ends the item, calls back its chain and passes a freed slot to
 * StartNextTask, and CancelTask leaves by the same way. mTaskDic, the tag lists and the running
 * counts must change together. Static calls that post or add work do nothing when sInstance
 * returns null.
 */
#include "tasks/AsyncTaskScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/EventDispatcher.h"
#include "platform/engine/Engine.h"
#include "tasks/AsyncTaskAdapter.h"

namespace tasks {

namespace {
engine::Handle<AsyncTaskScheduler> g_instance;
bool g_quitting = false;

// Both parameters are taken by value because the coroutine outlives the call that made it;
// references could dangle after the first wait.
engine::Routine WaitThenCall(std::function<void()> action, float delaySeconds) {
    if (delaySeconds == 0) {
        co_await engine::NextFrame();
    } else {
        co_await engine::WaitForSeconds(delaySeconds);
    }
    action();
}

engine::Routine RunThenCall(engine::Routine routine, std::function<void()> action) {
    co_await std::move(routine);
    action();
}
}  // namespace

// shared_from_this needs an adapter already owned by a shared_ptr; calling this on one that is
// not, or from its constructor, throws.
void AsyncTaskAdapter::StartTask(bool unique) { AsyncTaskScheduler::AddTask(shared_from_this(), unique); }

// --- the instance --------------------------------------------------------------------

AsyncTaskScheduler* AsyncTaskScheduler::sInstance() {
    // Once quitting is set no scheduler is made any more, so late calls during shutdown cannot
    // create a new object; ResetStatics lifts this.
    if (g_quitting) return nullptr;
    if (AsyncTaskScheduler* live = g_instance.get(); live && !live->IsDestroyed()) return live;
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!engine) return nullptr;
    engine::GameObject* object = engine->FindIncludingInactive(kObjectName);
    if (!object) object = &engine->CreateObject(kObjectName);
    AsyncTaskScheduler* scheduler = object->GetComponent<AsyncTaskScheduler>();
    if (!scheduler) scheduler = &object->AddComponent<AsyncTaskScheduler>();
    g_instance = scheduler;
    return scheduler;
}

void AsyncTaskScheduler::NotifyApplicationIsLaunching() { sInstance(); }

void AsyncTaskScheduler::NotifyApplicationIsQuitting() {
    g_quitting = true;
    g_instance = nullptr;
}

bool AsyncTaskScheduler::sApplicationIsQuitting() { return g_quitting; }

void AsyncTaskScheduler::ResetStatics() {
    g_quitting = false;
    g_instance = nullptr;
}

void AsyncTaskScheduler::Awake() {
    g_instance = this;
    // The queues and counts live in this component, so losing its object at a scene change would
    // lose the running tasks.
    gameObject().MarkSurvivesSceneLoad();
    // The event bus sits below the scheduler and cannot reach it: its later triggers
    // come here from now on, those already waiting among them.
    EventDispatcher<>::SetDelayedPoster(&AsyncTaskScheduler::PostDelayed);
}

void AsyncTaskScheduler::OnDestroy() {
    // Destroying the component counts as quitting: sInstance returns null from here on until
    // ResetStatics.
    g_quitting = true;
    g_instance = nullptr;
    // Later triggers wait in the bus's own queue again rather than reach a scheduler
    // that is gone.
    EventDispatcher<>::SetDelayedPoster(nullptr);
}

// --- posted actions and routines -------------------------------------------------------

void AsyncTaskScheduler::Post(std::function<void()> action) { PostDelayed(std::move(action), 0); }

// A negative delay runs the action inside this call, 0 runs it in the next frame and a positive
// one after that many seconds. Without a scheduler the action is dropped, even for a negative
// delay.
void AsyncTaskScheduler::PostDelayed(std::function<void()> action, float delaySeconds) {
    AsyncTaskScheduler* scheduler = sInstance();
    if (!scheduler || !action) return;
    if (delaySeconds < 0) {
        action();
        return;
    }
    scheduler->StartRoutine(WaitThenCall(std::move(action), delaySeconds));
}

void AsyncTaskScheduler::StartCoroutineStatic(engine::Routine routine, std::function<void()> action) {
    AsyncTaskScheduler* scheduler = sInstance();
    if (!scheduler || !routine.valid()) return;
    if (action) {
        scheduler->StartRoutine(RunThenCall(std::move(routine), std::move(action)));
    } else {
        scheduler->StartRoutine(std::move(routine));
    }
}

// --- tasks ---------------------------------------------------------------------------

void AsyncTaskScheduler::AddTask(std::shared_ptr<AsyncTask> task, bool unique) {
    AsyncTaskScheduler* scheduler = sInstance();
    if (!scheduler || !task) return;
    scheduler->DoAddTask(std::move(task), unique);
}

void AsyncTaskScheduler::CancelTask(const std::string& url) {
    AsyncTaskScheduler* scheduler = sInstance();
    if (!scheduler) return;
    auto found = scheduler->mTaskDic.find(url);
    if (found == scheduler->mTaskDic.end()) return;
    scheduler->RemoveTaskItem(found->second, true);
}

int AsyncTaskScheduler::runningCount(const std::string& tag) const {
    auto found = mTaskRunningCountWithTag.find(tag);
    return found == mTaskRunningCountWithTag.end() ? 0 : found->second;
}

std::shared_ptr<AsyncTaskScheduler::TaskItem> AsyncTaskScheduler::TakeItem() {
    std::shared_ptr<TaskItem> item;
    if (!mTaskPool.empty()) {
        item = mTaskPool.back();
        mTaskPool.pop_back();
    } else {
        item = std::make_shared<TaskItem>();
    }
    // The generation survives the reset and grows on each reuse, so a routine started for the
    // item's earlier task can tell that it no longer owns the item.
    const uint64_t generation = item->generation + 1;
    *item = TaskItem{};
    item->generation = generation;
    return item;
}

void AsyncTaskScheduler::DoAddTask(std::shared_ptr<AsyncTask> task, bool unique) {
    const std::string url = task->url();
    const std::string tag = task->taskTag();
    if (url.empty()) {
        throw std::invalid_argument("url is empty in " + task->ToString() + " tag=" + tag +
                                    " name=" + task->taskName());
    }
    if (auto live = mTaskDic.find(url); live != mTaskDic.end()) {
        if (unique) return;
        AsyncTask& first = *live->second->task;
        if (first.duplicatedTask() && task->duplicatedTask()) throw std::invalid_argument("This is not a new task.");
        // The newcomer goes directly behind the first task, keeping any chain it carries
        // (the first task had none) after itself.
        if (first.duplicatedTask()) task->SetDuplicatedTask(first.duplicatedTask());
        // After A, adding B and then C gives the chain A, C, B: the newest duplicate stands ahead
        // of the older ones.
        first.SetDuplicatedTask(std::move(task));
        return;
    }
    std::shared_ptr<TaskItem> item = TakeItem();
    item->task = task;
    item->url = url;
    item->taskTag = tag;
    item->listenUpdate = task->listenUpdate();
    mTaskDic[url] = item;
    if (!tag.empty()) {
        mAllTaskWithTag[tag].push_back(item);
        int& running = mTaskRunningCountWithTag[tag];
        const int limit = task->taskCountLimit();
        // With a limit of 2 and two running, a third task stays in mTaskDic and its tag list,
        // uncounted, until StartNextTask picks it. A new tag starts at 0 through the map's
        // operator.
        if (limit > 0 && running >= limit) return;
        ++running;
    }
    StartItem(item);
}

void AsyncTaskScheduler::StartItem(std::shared_ptr<TaskItem> item) {
    if (item->listenUpdate) mTasksListenUpdate.push_back(item);
    item->state = TASK_STATE_STARTED;
    item->routine = StartRoutine(RunItem(item, item->generation));
}

engine::Routine AsyncTaskScheduler::RunItem(std::shared_ptr<TaskItem> item, uint64_t generation) {
    std::shared_ptr<AsyncTask> task = item->task;
    co_await task->DoTask();
    // A cancel during the work already removed the item (it may even serve another key).
    if (item->generation != generation || item->state != TASK_STATE_STARTED) co_return;
    item->state = TASK_STATE_DONE;
    RemoveTaskItem(item, false);
}

// The item has to be passed by value: CancelTask hands in the map's own pointer, which the first
// erase destroys. Leaving mTaskDic before the callbacks lets OnCancel or OnClear add a task with
// the same URL as a fresh run.
void AsyncTaskScheduler::RemoveTaskItem(std::shared_ptr<TaskItem> item, bool callFromCancel) {
    mTaskDic.erase(item->url);
    if (item->listenUpdate) std::erase(mTasksListenUpdate, item);
    bool slotFreed = false;
    if (!item->taskTag.empty()) {
        if (auto list = mAllTaskWithTag.find(item->taskTag); list != mAllTaskWithTag.end()) {
            std::erase(list->second, item);
            // A pending item was not counted, so cancelling it frees no slot.
            if (item->state == TASK_STATE_STARTED || item->state == TASK_STATE_DONE) {
                --mTaskRunningCountWithTag[item->taskTag];
                slotFreed = true;
            }
        }
    }
    if (callFromCancel && item->state == TASK_STATE_STARTED) StopRoutine(item->routine);
    // Marks the item as finished for a routine still holding it.
    item->state = TASK_STATE_DONE;
    ++item->generation;

    std::shared_ptr<AsyncTask> first = std::move(item->task);
    const float idleTime = first ? first->taskIdleTime() : 0.0f;
    bool duplicate = false;
    for (std::shared_ptr<AsyncTask> each = first; each;) {
        // The next link is read before the callbacks, as these may change the chain. For the chain
        // A, C, B the calls get false, true, true.
        std::shared_ptr<AsyncTask> next = each->duplicatedTask();
        if (callFromCancel) each->OnCancel(duplicate);
        each->OnClear(duplicate);
        each = std::move(next);
        duplicate = true;
    }
    if (mTaskPool.size() < TASK_POOL_MAX_SIZE) mTaskPool.push_back(item);
    if (!slotFreed) return;
    const std::string tag = item->taskTag;
    if (idleTime < 0) {
        StartNextTask(tag);
    } else {
        StartRoutine(StartNextAfter(tag, idleTime));
    }
}

engine::Routine AsyncTaskScheduler::StartNextAfter(std::string tag, float idleTime) {
    if (idleTime == 0) {
        co_await engine::NextFrame();
    } else {
        co_await engine::WaitForSeconds(idleTime);
    }
    StartNextTask(tag);
}

void AsyncTaskScheduler::StartNextTask(const std::string& tag) {
    auto list = mAllTaskWithTag.find(tag);
    if (list == mAllTaskWithTag.end()) return;
    // Takes the oldest waiting item, as DoAddTask appends at the end, and starts just one, since
    // each call stands for one freed slot.
    for (const std::shared_ptr<TaskItem>& item : list->second) {
        if (item->state != TASK_STATE_PENDING) continue;
        ++mTaskRunningCountWithTag[tag];
        StartItem(item);
        return;
    }
}

void AsyncTaskScheduler::Update() {
    if (mTasksListenUpdate.empty()) return;
    // Copy: a poll may cancel or add tasks.
    const auto listening = mTasksListenUpdate;
    for (const std::shared_ptr<TaskItem>& item : listening) {
        // An earlier poll in this loop may have ended the item; its task pointer is then empty and
        // its state is done.
        if (item->state != TASK_STATE_STARTED) continue;
        bool duplicate = false;
        for (std::shared_ptr<AsyncTask> each = item->task; each;) {
            std::shared_ptr<AsyncTask> next = each->duplicatedTask();
            each->OnTaskUpdate(duplicate);
            each = std::move(next);
            duplicate = true;
        }
    }
}

}  // namespace tasks
