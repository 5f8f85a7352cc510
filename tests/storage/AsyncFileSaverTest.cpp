#include "storage/AsyncFileSaver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "StorageFixture.h"
#include "storage/ByteUtil.h"
#include "storage/IntIdRecordItem.h"
#include "storage/RecordFile.h"
#include "storage/RecordFileHead.h"

using namespace storage;
using ::testing::HasSubstr;

namespace {

// The routine host: waits are polled once per frame, as the scheduler does.
class FrameLoop {
public:
    // Must exist before a save with a callback starts, and must outlive its waits, because the
    // hook captures this object.
    FrameLoop() {
        StorageHooks::waitThen = [this](std::function<bool()> keepWaiting, StorageHooks::Action then) {
            mWaits.push_back({std::move(keepWaiting), std::move(then)});
        };
    }
    // Runs frames until every wait has ended; the worker is a real thread, so frames
    // are a millisecond apart, with a generous bound.
    bool RunUntilIdle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!mWaits.empty()) {
            for (size_t k = 0; k < mWaits.size();) {
                if (mWaits[k].keepWaiting()) {
                    ++k;
                    continue;
                }
                // The continuation is moved out and its entry erased before the call, since it may
                // start another save and so grow mWaits. k stays put because erasing slides the
                // next wait into the same slot.
                auto then = std::move(mWaits[k].then);
                mWaits.erase(mWaits.begin() + static_cast<long>(k));
                then();
            }
            // Checked once per pass, so a wait that never ends gives false here, and the caller's
            // assertion fails instead of the test hanging.
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (!mWaits.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    struct Wait {
        std::function<bool()> keepWaiting;
        StorageHooks::Action then;
    };
    std::vector<Wait> mWaits;
};

// A record whose generation is written in every one of its words, so a slot that
// mixes two saves shows.
class GenerationRecord : public IntIdRecordItem {
public:
    // Makes a record 4 + 4 * 15 = 64 bytes. With records starting at byte 36, record 63 covers
    // bytes 4068 to 4131 and so straddles the 4096 boundary, a place where a torn write could
    // show.
    static constexpr int WORDS = 15;
    int32_t generation = 0;
    bool consistent = true;
    int GetItemSize() const override { return 4 + 4 * WORDS; }
    void FromData(std::span<const uint8_t> buffer, int& index, int end) override {
        IntIdRecordItem::FromData(buffer, index, end);
        generation = ByteUtil::GetInt(buffer, index);
        // The read stands left of && so that it happens even after a mismatch; the other way
        // round, short-circuiting would skip it and leave index behind.
        for (int k = 1; k < WORDS; ++k) consistent = ByteUtil::GetInt(buffer, index) == generation && consistent;
    }
    void ToData(std::span<uint8_t> buffer, int& index, int end) const override {
        IntIdRecordItem::ToData(buffer, index, end);
        for (int k = 0; k < WORDS; ++k) ByteUtil::PutInt(buffer, index, generation);
    }
};

constexpr int RECORDS = 2000;

// Builds a complete file image in memory: the head, then records with ids 0 to 1999 that all carry
// the same generation, 36 + 2000 * 64 = 128036 bytes.
std::vector<uint8_t> GenerationFile(int32_t generation) {
    GenerationRecord record;
    record.generation = generation;
    const int size = record.GetItemSize();
    std::vector<uint8_t> bytes = RecordFileHead::Make(0, 36, size);
    bytes.resize(36 + static_cast<size_t>(RECORDS) * size);
    int index = 36;
    for (int id = 0; id < RECORDS; ++id) {
        record.intId = id;
        // Relies on ToData moving index forward by exactly one record, as nothing else in the loop
        // advances it.
        record.ToData(bytes, index, index + size);
    }
    return bytes;
}

}  // namespace

class AsyncFileSaverTest : public StorageFixture {};

TEST_F(AsyncFileSaverTest, WritesTheFileAndCallsBackOnTheMainThread) {
    FrameLoop frames;
    const auto path = dataDir / "shots" / "today" / "shot.jpg";
    // The old content is longer than the new, so a save that overwrote without truncating would
    // leave a tail for the byte comparison to catch.
    WriteBytes(path, {9, 9, 9, 9, 9, 9});
    const std::vector<uint8_t> bytes = {1, 2, 3};
    std::vector<std::pair<std::filesystem::path, bool>> calls;
    std::thread::id callbackThread;
    AsyncFileSaver::SaveFile(path, bytes, [&](const std::filesystem::path& saved, bool ok) {
        calls.emplace_back(saved, ok);
        callbackThread = std::this_thread::get_id();
    });
    ASSERT_TRUE(frames.RunUntilIdle());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(path, true));
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(ReadBytes(path), bytes);
    // Only the file itself: the temporary file was renamed over it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST_F(AsyncFileSaverTest, AFailedSaveEndsTheWaitAndTellsTheCallback) {
    FrameLoop frames;
    const auto folder = dataDir / "taken";
    // A directory sits where the file should go, so the save can write its data but fails at the
    // final replacement.
    std::filesystem::create_directories(folder);
    std::vector<bool> results;
    auto saver =
        AsyncFileSaver::SaveFile(folder, {1}, [&](const std::filesystem::path&, bool ok) { results.push_back(ok); });
    // A folder in the way of the file's own folder fails before any thread starts.
    WriteBytes(dataDir / "plain", {1});
    auto blocked = AsyncFileSaver::SaveFile(dataDir / "plain" / "file", {1},
                                            [&](const std::filesystem::path&, bool ok) { results.push_back(ok); });
    ASSERT_TRUE(frames.RunUntilIdle());
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_THAT(saver->error(), HasSubstr("cannot replace " + folder.string()));
    EXPECT_THAT(blocked->error(), HasSubstr("cannot create the folder"));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir), {}), 2);  // no temporary left
}

TEST_F(AsyncFileSaverTest, WithoutARoutineHostTheSaverIsPolledByItsOwner) {
    // No FrameLoop exists in this test, so nothing could ever run a callback; asking for one has
    // to throw before anything is written.
    EXPECT_THROW(AsyncFileSaver::SaveFile(dataDir / "a", {1}, [](const std::filesystem::path&, bool) {}),
                 std::logic_error);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "a"));
    auto saver = AsyncFileSaver::SaveFile(dataDir / "b", {4, 5});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The time limit turns a stuck save into a failed saved() check below.
    while (saver->keepWaiting() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(saver->saved());
    EXPECT_EQ(ReadBytes(dataDir / "b"), (std::vector<uint8_t>{4, 5}));
}

// A child process saves generation after generation until it is killed with SIGKILL at
// an arbitrary point; the file must then open with every record whole, old or new.
enum class SaveKind { WholeFileOnWorker, RecordsInPlace };

class KilledSaveTest : public StorageFixture, public ::testing::WithParamInterface<SaveKind> {};

TEST_P(KilledSaveTest, LeavesEveryRecordOldOrNew) {
    const SaveKind kind = GetParam();
    const auto path = RecordFile<GenerationRecord>::SaveDirectory() / "gen";
    // Generation 0 is in place before the fork, so the child has records to update and a whole
    // file exists from the start.
    WriteBytes(path, GenerationFile(0));

    int progress[2];
    ASSERT_EQ(pipe(progress), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(progress[0]);
        try {
            std::shared_ptr<RecordFile<GenerationRecord>> file;
            if (kind == SaveKind::RecordsInPlace) file = RecordFile<GenerationRecord>::GetFile("gen");
            for (int32_t generation = 1;; ++generation) {
                if (kind == SaveKind::WholeFileOnWorker) {
                    // A new saver for each generation, polled to its end, so a number is reported
                    // only once its file is in place.
                    AsyncFileSaver saver(path, GenerationFile(generation));
                    while (saver.keepWaiting()) std::this_thread::yield();
                    if (!saver.saved()) throw std::runtime_error(saver.error());
                } else {
                    for (const auto& record : file->GetAllRecords()) {
                        record->generation = generation;
                        file->SaveRecord(*record, false);
                    }
                }
                // Sent after the whole generation is saved, which makes each number the parent
                // reads a lower bound for every record.
                if (write(progress[1], &generation, sizeof generation) != sizeof generation) _exit(3);
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "saving child: %s\n", e.what());
        }
        // Leaves without unwinding, so the forked copy never returns into the test runner to run
        // further tests or the fixture's clean-up.
        _exit(2);
    }
    // With the parent's write end closed, a child that dies early shows as end of file: poll
    // returns at once and the read comes up short.
    close(progress[1]);
    int32_t reported = 0;
    // The child counts from 1, so reported is 3 after this loop.
    for (int saves = 0; saves < 3; ++saves) {
        pollfd wait{progress[0], POLLIN, 0};
        ASSERT_EQ(poll(&wait, 1, 20000), 1) << "the child stopped saving";
        ASSERT_EQ(read(progress[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
    }
    // Somewhere inside a later save.
    std::this_thread::sleep_for(std::chrono::microseconds(1500));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child ensures that no writer is left when the file is opened below, and
    // fetches the status that tells the kill from the child's own exits with 2 or 3.
    waitpid(child, &status, 0);
    close(progress[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";

    auto file = RecordFile<GenerationRecord>::GetFile("gen");
    EXPECT_TRUE(Warnings().empty());
    ASSERT_EQ(file->GetAllRecords().size(), static_cast<size_t>(RECORDS));
    int32_t oldest = INT32_MAX, newest = INT32_MIN;
    for (const auto& record : file->GetAllRecords()) {
        ASSERT_TRUE(record->consistent) << "record " << record->intId << " mixes two saves";
        oldest = std::min(oldest, record->generation);
        newest = std::max(newest, record->generation);
    }
    // If 3 was reported and the kill fell in generation 5, in-place saving leaves the first
    // records at 5 and the rest at 4, while whole-file saving leaves all at 4 or all at 5.
    EXPECT_GE(oldest, reported);
    // A whole-file save replaces every record at once; in-place saves leave at most
    // the pass that was running, between the old and the new generation.
    EXPECT_LE(newest - oldest, kind == SaveKind::WholeFileOnWorker ? 0 : 1);
    // Neither way of saving may grow or shorten the file, since the number and size of records
    // never change.
    EXPECT_EQ(std::filesystem::file_size(path), GenerationFile(0).size());
}

INSTANTIATE_TEST_SUITE_P(Kinds, KilledSaveTest,
                         ::testing::Values(SaveKind::WholeFileOnWorker, SaveKind::RecordsInPlace),
                         [](const auto& info) {
                             return info.param == SaveKind::WholeFileOnWorker ? std::string("WholeFileOnWorker")
                                                                              : std::string("RecordsInPlace");
                         });
