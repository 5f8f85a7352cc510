// The pack worker: one thread for every pack, jobs in the order they came, a caller
// waiting for its own job, and a reset that finishes what is queued and stops.
#include "storage/ChromaPackWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "storage/ChromaPack.h"

using storage::ChromaPackWorker;

namespace {

TEST(ChromaPackWorkerTest, JobsRunInTheirOrderOnOneThreadThatOutlivesThem) {
    ChromaPackWorker worker;
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    uint64_t last = 0;
    for (int i = 0; i < 20; ++i) {
        last = worker.Run([&, i] {
            std::lock_guard lock(mutex);
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    }
    worker.WaitFor(last);
    EXPECT_TRUE(worker.running());
    std::lock_guard lock(mutex);
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(order[i], i);
    for (const std::thread::id id : threads) {
        EXPECT_EQ(id, threads.front());
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST(ChromaPackWorkerTest, AStopRunsWhatIsQueuedAndTheNextJobStartsAgain) {
    ChromaPackWorker worker;
    std::atomic<int> ran{0};
    for (int i = 0; i < 50; ++i) worker.Run([&ran] { ran.fetch_add(1); });
    worker.Stop();
    EXPECT_EQ(ran.load(), 50);
    EXPECT_FALSE(worker.running());
    worker.WaitFor(worker.Run([&ran] { ran.fetch_add(1); }));
    EXPECT_EQ(ran.load(), 51);
    EXPECT_TRUE(worker.running());
}

TEST(ChromaPackWorkerTest, PacksMadeAndDroppedAtOnceAllFinishOnTheSharedWorker) {
    // Each pack's destructor waits for its own job; none may free what a job still uses.
    for (int i = 0; i < 30; ++i) {
        storage::ChromaPack pack(64, 48, std::vector<uint8_t>(64 * 48 * 3, static_cast<uint8_t>(i)));
    }
    storage::ChromaPack kept(8, 8, std::vector<uint8_t>(8 * 8 * 3, 255));
    ChromaPackWorker::ResetStatics();
    EXPECT_TRUE(kept.isCompressed());
    EXPECT_FALSE(ChromaPackWorker::Shared().running());
}

}  // namespace
