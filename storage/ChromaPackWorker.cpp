/*
 * Run puts a job in the queue and numbers it, Loop takes the jobs one by one on the worker thread,
 * and WaitFor sleeps until the count of finished jobs reaches the number. That comparison works
 * because one thread runs the jobs in queue order. The queue, both counts and the stop flag are
 * touched only under mutex_.
 */
#include "storage/ChromaPackWorker.h"

#include <utility>

namespace storage {

ChromaPackWorker& ChromaPackWorker::Shared() {
    static ChromaPackWorker worker;
    return worker;
}

void ChromaPackWorker::ResetStatics() { Shared().Stop(); }

ChromaPackWorker::~ChromaPackWorker() { Stop(); }

uint64_t ChromaPackWorker::Run(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    const uint64_t ticket = ++queued_;
    // While a stop is under way the stopping thread runs this job, or Stop starts a
    // new thread for it.
    if (!thread_.joinable() && !stopping_) thread_ = std::thread([this] { Loop(); });
    wake_.notify_one();
    return ticket;
}

void ChromaPackWorker::WaitFor(uint64_t ticket) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this, ticket] { return finished_ >= ticket; });
}

void ChromaPackWorker::Stop() {
    std::thread stopped;
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return;
        stopping_ = true;
        stopped = std::move(thread_);
    }
    wake_.notify_one();
    // Joined without the lock, since Loop needs mutex_ to empty the queue before it returns.
    stopped.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
    // Run starts no thread while stopping_ is set, so a job queued after Loop returned would
    // otherwise stay here unrun.
    if (!jobs_.empty()) thread_ = std::thread([this] { Loop(); });
}

bool ChromaPackWorker::running() const {
    std::lock_guard lock(mutex_);
    return thread_.joinable();
}

void ChromaPackWorker::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left to run
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
        ++finished_;
        done_.notify_all();
    }
}

}  // namespace storage
