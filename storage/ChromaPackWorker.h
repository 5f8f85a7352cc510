#pragma once
// The one thread that packs images for ChromaPack, living from the first pack to the
// process's end (or a reset), so a pack costs a hand-over and no thread start. Jobs run
// in the order they came; every handover is under the queue's lock, and a caller waits
// for its job on the worker's own condition, never on anything the job frees.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace storage {

class ChromaPackWorker {
public:
    static ChromaPackWorker& Shared();
    // Runs the jobs still queued, then stops the thread; the next job starts it again.
    static void ResetStatics();

    ChromaPackWorker() = default;
    ~ChromaPackWorker();
    ChromaPackWorker(const ChromaPackWorker&) = delete;
    ChromaPackWorker& operator=(const ChromaPackWorker&) = delete;

    // Queues a job for the thread, starting the thread if it is not running; returns
    // the job's ticket for WaitFor.
    uint64_t Run(std::function<void()> job);
    // Blocks until the job of `ticket` has run (jobs run in ticket order).
    void WaitFor(uint64_t ticket);
    // Runs what is queued and joins the thread.
    void Stop();
    bool running() const;

private:
    void Loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::function<void()>> jobs_;
    uint64_t queued_ = 0;    // tickets handed out
    uint64_t finished_ = 0;  // tickets whose jobs have run
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace storage
