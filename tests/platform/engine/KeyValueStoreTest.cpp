/*
 * Exercises the SQLite-backed key-value store on real files: round trips, typed reads, pending
 * changes, unusable files, failed writes and killed processes. Tests typically fill a store in an
 * inner scope, let it commit on request or in its destructor, then open a second store on the same
 * path to see what reached the disk. The fixture's file_ lies below folder_, so removing the
 * folder resets a case. Some tests change process-wide state, namely the file-size limit, signal
 * handlers and captured stderr, and must put it back before they go on.
 */
#include "platform/engine/KeyValueStore.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <csignal>
#include <functional>
#include <limits>
#include <random>

#include "StoreTestFolder.h"

using engine::KeyValueStore;

namespace {

// Lets floats be compared by bit pattern, because == calls -0.0f and 0.0f equal although their
// bits are 0x80000000 and 0x00000000.
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

// "YYYYMMDD-HHMMSS"
bool IsTimestamp(const std::string& text) {
    // The length is tested first, so text[8] is read only when it exists. Eight digits, a dash and
    // six digits make 15 characters.
    if (text.size() != 15 || text[8] != '-') return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast matters where char is signed: isdigit has undefined behaviour for negative
        // values other than EOF.
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// Runs SQL on a plain SQLite connection, to build files the store did not write.
void RunSql(const std::filesystem::path& file, const char* sql) {
    // SQLite creates a missing database file but not the folders above it.
    std::filesystem::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and must go back through its own free function, which
    // accepts the null left by a successful call.
    sqlite3_free(error);
    sqlite3_close(db);
}

}  // namespace

TEST_F(StoreTest, AllThreeTypesSurviveReopenAndTheFolderIsCreated) {
    // The explicit length keeps the byte after the NUL; building from the literal alone would stop
    // at "a".
    const std::string withNul("a\0b", 3);
    const std::string longText(100000, 'x');
    const std::vector<std::pair<std::string, KeyValueStore::Value>> values = {
        {"zero", int32_t{0}},
        {"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"tenth", 0.1f},
        {"negative zero", -0.0f},
        {"huge", 3.4e38f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"infinity", -std::numeric_limits<float>::infinity()},
        {"empty", std::string()},
        {"unicode key \xE2\x9C\x93", std::string("h\xC3\xA9llo \xE4\xB8\x96\xE7\x95\x8C")},
        {"nul", withNul},
        {"long", longText},
        {"it's \"quoted\"; DROP TABLE kv; --", std::string("'); DELETE FROM kv; --")},
    };
    {
        KeyValueStore store(file_);
        EXPECT_TRUE(std::filesystem::is_directory(file_.parent_path()));
        for (const auto& [key, value] : values) {
            // get_if gives null for a type the variant does not hold, so one setter runs for each
            // listed value.
            if (auto* number = std::get_if<int32_t>(&value)) store.SetInt(key, *number);
            if (auto* real = std::get_if<float>(&value)) store.SetFloat(key, *real);
            if (auto* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
        }
        // Kept out of the list because listed floats must match bit for bit, while here it is
        // enough that the value is still a NaN.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.Commit();
    }
    KeyValueStore reopened(file_);
    EXPECT_FALSE(reopened.MovedAside());
    EXPECT_EQ(reopened.All().size(), values.size() + 1);
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(reopened.HasKey(key));
        EXPECT_TRUE(reopened.Get(key));
        // Comparing the variants directly would accept 0.0f for the stored -0.0f, so floats go
        // through Bits.
        if (auto* real = std::get_if<float>(&value)) {
            EXPECT_EQ(Bits(reopened.GetFloat(key)), Bits(*real));
        } else {
            EXPECT_EQ(reopened.Get(key), value);
        }
    }
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan")));
}

TEST_F(StoreTest, DestructorCommits) {
    {
        // Nothing calls Commit here; leaving the scope has to write the value.
        KeyValueStore store(file_);
        store.SetString("name", "player");
    }
    EXPECT_EQ(KeyValueStore(file_).GetString("name"), "player");
}

TEST_F(StoreTest, AValueOfAnotherTypeReadsAsTheDefault) {
    {
        KeyValueStore store(file_);
        store.SetInt("count", 5);
        store.SetFloat("ratio", 0.5f);
        // Text that looks like a number: a store that converted types would return 7 for
        // GetInt("name", -1), not the default.
        store.SetString("name", "7");
    }
    KeyValueStore store(file_);
    EXPECT_EQ(store.GetFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("count", "none"), "none");
    EXPECT_EQ(store.GetInt("ratio", -1), -1);
    EXPECT_EQ(store.GetInt("name", -1), -1);
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    EXPECT_EQ(store.Get("count"), KeyValueStore::Value(int32_t{5}));
    EXPECT_EQ(store.Get("missing"), std::nullopt);

    store.SetFloat("count", 2.0f);  // a key may change its type
    EXPECT_EQ(store.GetInt("count", -1), -1);
    EXPECT_EQ(store.GetFloat("count"), 2.0f);
}

TEST_F(StoreTest, DeleteKeyAndDeleteAllPersist) {
    {
        KeyValueStore store(file_);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "three");
        // Puts all three rows in the file first, so the deletion of "a" has to remove a stored row
        // and not just cancel a pending change.
        store.Commit();
        store.DeleteKey("a");
        store.DeleteKey("never set");
    }
    {
        KeyValueStore store(file_);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
        store.SetInt("d", 4);  // written after the delete-all of the same commit
        EXPECT_FALSE(store.HasKey("b"));
    }
    KeyValueStore store(file_);
    // A count of one proves both that "c" went with the delete-all and that "d", set after it, was
    // kept.
    ASSERT_EQ(store.All().size(), 1u);
    EXPECT_EQ(store.GetInt("d"), 4);
}

TEST_F(StoreTest, ChangesReachTheFileOnlyAtCommit) {
    KeyValueStore writer(file_);
    writer.SetInt("kept", 1);
    writer.Commit();

    // Three changes stay pending, two of them to one key, where the later deletion must win over
    // the new value. The writer sees them at once; a second store on the same file still reads the
    // committed 1.
    writer.SetInt("level", 12);
    writer.SetString("kept", "changed");
    writer.DeleteKey("kept");
    EXPECT_FALSE(writer.HasKey("kept"));
    {
        KeyValueStore other(file_);
        EXPECT_FALSE(other.HasKey("level"));
        EXPECT_EQ(other.GetInt("kept"), 1);
    }
    writer.Commit();
    KeyValueStore other(file_);
    EXPECT_EQ(other.GetInt("level"), 12);
    EXPECT_FALSE(other.HasKey("kept"));
}

TEST_F(StoreTest, AnUnusableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const std::vector<Case> cases = {
        {"empty file", [](const std::filesystem::path& file) { WriteFile(file, ""); }},
        {"SQLite file without the store's table",
         [](const std::filesystem::path& file) { RunSql(file, "CREATE TABLE t(x); DROP TABLE t;"); }},
        {"store cut short to its header",
         [](const std::filesystem::path& file) {
             {
                 // The store must be closed before the file is cut, or its destructor would commit
                 // into the shortened file.
                 KeyValueStore store(file);
                 store.SetInt("level", 9);
             }
             // An SQLite header is 100 bytes long, so the header survives and the pages behind it
             // are lost.
             std::filesystem::resize_file(file, 100);
         }},
        {"garbage bytes with a companion log",
         [](const std::filesystem::path& file) {
             // The fixed seed gives the same garbage in each run, so a failure can be repeated.
             std::mt19937 random(7);
             std::string bytes(6000, '\0');
             for (char& byte : bytes) byte = static_cast<char>(random());
             WriteFile(file, bytes);
             // SQLite looks for its write-ahead log under this name, so the log belongs to the
             // file and has to move with it.
             WriteFile(file.string() + "-wal", "not a log either");
         }},
        {"SQLite file of another program",
         [](const std::filesystem::path& file) {
             RunSql(file,
                    "CREATE TABLE scores(name TEXT, points INTEGER);"
                    "INSERT INTO scores VALUES ('ann', 10);");
         }},
        {"store of a newer format",
         [](const std::filesystem::path& file) {
             RunSql(file,
                    "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER, value);"
                    "PRAGMA application_id = 1280530259; PRAGMA user_version = 2;");
         }},
        {"store with a damaged page",
         [](const std::filesystem::path& file) {
             {
                 KeyValueStore store(file);
                 // Enough rows to spread over several pages; the size check below confirms that
                 // the page to be damaged exists.
                 for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), "value");
             }
             std::string bytes = ReadFile(file);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // With 4096-byte pages this overwrites offsets 4104 to 8191: all of the second page
             // but its first 8 bytes. The first page, with the file header, stays intact.
             for (size_t i = 4096 + 8; i < 2 * 4096; ++i) bytes[i] = '\x5a';
             WriteFile(file, bytes);
         }},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        // Files moved aside by the previous case, and its logs, must not leak into this one.
        std::filesystem::remove_all(folder_);
        bad.make(file_);
        // These copies are taken before the store opens, since opening replaces the file at this
        // path.
        const std::string original = ReadFile(file_);
        const bool hadLog = std::filesystem::exists(file_.string() + "-wal");
        const std::string originalLog = ReadFile(file_.string() + "-wal");

        testing::internal::CaptureStderr();
        std::optional<std::filesystem::path> aside;
        {
            KeyValueStore store(file_);
            aside = store.MovedAside();
            EXPECT_TRUE(store.All().empty());
            // Written by the destructor at the end of this scope; the reopened store below looks
            // for it.
            store.SetInt("fresh", 1);
        }
        const std::string messages = testing::internal::GetCapturedStderr();

        ASSERT_TRUE(aside);
        const std::string prefix = file_.string() + ".damaged-";
        // Searching backwards from position 0 can match only at the start, which makes this a
        // starts-with test.
        ASSERT_EQ(aside->string().rfind(prefix, 0), 0u) << *aside;
        EXPECT_TRUE(IsTimestamp(aside->string().substr(prefix.size()))) << *aside;
        // The old bytes must survive unchanged under the new name, so nothing in the unusable file
        // is lost.
        EXPECT_EQ(ReadFile(*aside), original);
        if (hadLog) {
            EXPECT_EQ(ReadFile(aside->string() + "-wal"), originalLog);
        }
        // The closing quote matters: the moved file's path begins with the original path, so
        // without the quote that longer path alone would satisfy this check.
        EXPECT_NE(messages.find(file_.string() + "'"), std::string::npos) << messages;
        EXPECT_NE(messages.find(aside->string()), std::string::npos) << messages;

        KeyValueStore reopened(file_);
        // The replacement must itself be a valid store, or each start would move another file
        // aside.
        EXPECT_FALSE(reopened.MovedAside());
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
    }
}

TEST_F(StoreTest, ACommitThatCannotWriteIsReportedAndStaysPending) {
    // 1 MiB, four times the limit set below, so the commit cannot fit.
    const std::string big(1 << 20, 'b');
    KeyValueStore store(file_);
    store.SetInt("small", 1);
    store.Commit();

    // A file-size limit makes every write past 256 KiB fail, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Once ignored, an oversized write fails with an error
    // that the store can report, so this has to come before the limit.
    auto* savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit drops. An unprivileged process may raise it again up to the hard limit,
    // but could not undo a lowered hard limit.
    limited.rlim_cur = 256 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    store.SetString("big", big);
    store.SetInt("small", 2);
    testing::internal::CaptureStderr();
    store.Commit();
    const std::string messages = testing::internal::GetCapturedStderr();
    // Lifted before the checks, because the second commit below needs to write the full value.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_NE(messages.find("could not commit 2 changes to '" + file_.string() + "'"), std::string::npos) << messages;
    EXPECT_NE(messages.find("disk I/O error, a write failed"), std::string::npos) << messages;
    EXPECT_EQ(store.GetString("big"), big);
    // The new "small" would have fitted under the limit by itself. The file still holding 1 shows
    // that a commit is all or nothing.
    EXPECT_EQ(KeyValueStore(file_).GetInt("small"), 1);

    // No value is set again: this commit must write the two changes left from the failed one.
    store.Commit();
    KeyValueStore other(file_);
    EXPECT_EQ(other.GetString("big"), big);
    EXPECT_EQ(other.GetInt("small"), 2);
}

TEST_F(StoreTest, ARemovedFileIsReportedAndWrittenAgainInFull) {
    KeyValueStore store(file_);
    store.SetInt("old", 1);
    store.Commit();
    // The store still has the file open. On Unix a removed file stays writable through its
    // descriptor, so writes could succeed and yet be lost, which is why the commit has to notice.
    std::filesystem::remove_all(folder_);

    store.SetInt("new", 2);
    testing::internal::CaptureStderr();
    store.Commit();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("removed"), std::string::npos) << messages;
    EXPECT_FALSE(std::filesystem::exists(file_));

    // The first commit only reports the loss; this one builds the file anew. "old" was committed
    // long before and is not a pending change, so the store must write everything it holds, not
    // just the changes.
    store.Commit();
    KeyValueStore other(file_);
    EXPECT_EQ(other.GetInt("old"), 1);
    EXPECT_EQ(other.GetInt("new"), 2);
}

namespace {

constexpr int kKeysPerType = 6;
// Cannot be mistaken for a frame number, since the reported frames count up from 1.
constexpr int32_t kMovedAsideReport = -1;

// The killed process: commits one frame after another and reports each committed frame
// number through the pipe. Never returns.
[[noreturn]] void RunFrameWriter(const std::filesystem::path& file, int report) {
    // If the reading end is gone, write then returns an error and the loop exits, where the signal
    // would have killed the process.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        KeyValueStore store(file);
        if (store.MovedAside()) {
            (void)!write(report, &kMovedAsideReport, sizeof kMovedAsideReport);
            // _exit skips destructors and exit handlers, so the forked child neither makes a last
            // commit nor flushes output buffers copied from the test process.
            _exit(3);
        }
        // Continues from the last frame on disk; an empty store gives 0, so the first frame ever
        // written is 1.
        int32_t frame = store.GetInt("int0");
        for (int written = 0; written < 1000000; ++written) {
            ++frame;
            // All 18 keys carry the same frame number, so a commit applied in part would show up
            // as a mix of two numbers.
            for (int k = 0; k < kKeysPerType; ++k) {
                const std::string n = std::to_string(k);
                store.SetInt("int" + n, frame);
                store.SetFloat("float" + n, static_cast<float>(frame));
                store.SetString("text" + n, "frame " + std::to_string(frame));
            }
            // Puts a deletion into every other commit: frame 7 leaves 19 rows, frame 8 leaves 18.
            if (frame % 2 == 1) {
                store.SetInt("odd", frame);
            } else {
                store.DeleteKey("odd");
            }
            store.Commit();
            // Sent only after Commit has returned, so a report never runs ahead of the file. Four
            // bytes are below the size that a pipe writes in one piece, so a kill cannot leave
            // half a number.
            if (write(report, &frame, sizeof frame) != sizeof frame) _exit(0);
        }
    } catch (...) {
        _exit(2);
    }
    _exit(0);
}

// Reads one frame report, waiting at most a few seconds; nullopt at end of pipe.
std::optional<int32_t> ReadReport(int fd) {
    pollfd ready{fd, POLLIN, 0};
    // Zero means the wait timed out and a negative result means an error. A closed pipe also wakes
    // poll; read then hands out the buffered reports first and returns 0 once they are used up.
    if (poll(&ready, 1, 5000) <= 0) return std::nullopt;
    int32_t frame = 0;
    if (read(fd, &frame, sizeof frame) != sizeof frame) return std::nullopt;
    return frame;
}

}  // namespace

TEST_F(StoreTest, AKilledWriterLeavesItsLastCommittedFrame) {
    constexpr int kKills = 60;
    // Each run draws other delays; the trace prints the seed so that a failing run's delays can be
    // drawn again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int32_t lastSeen = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // While the child kept its own copy of the reading end, its writes would not fail
            // after the parent closed the pipe.
            close(pipeEnds[0]);
            RunFrameWriter(file_, pipeEnds[1]);
        }
        // The pipe ends only when no process holds its writing end. With this copy open, the
        // draining loop below would wait for the timeout instead.
        close(pipeEnds[1]);

        // Most kills land in the commit loop; every fifth may land while the file opens.
        int32_t reported = lastSeen;
        if (kill % 5 != 0) {
            const auto first = ReadReport(pipeEnds[0]);
            ASSERT_TRUE(first) << "the writer stopped before its first commit";
            reported = *first;
        }
        // Up to 5 ms of delay moves the kill to different points within a commit.
        usleep(std::uniform_int_distribution<useconds_t>(0, 5000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the writer is really gone, so that it no longer has the file open when the
        // parent opens it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A normal exit means the writer stopped on its own: 3 for a file moved aside, 2 for an
        // exception. Reports sent before the kill remain in the pipe and are drained next.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
        while (const auto next = ReadReport(pipeEnds[0])) reported = *next;
        close(pipeEnds[0]);
        ASSERT_NE(reported, kMovedAsideReport);

        // Lives for one round only, so no SQLite connection is open at the next fork; SQLite does
        // not allow one to be carried into a child.
        KeyValueStore store(file_);
        ASSERT_FALSE(store.MovedAside());
        const int32_t frame = store.GetInt("int0");
        // Every reported commit is on disk; at most one more finished before the kill.
        ASSERT_GE(frame, reported);
        // The kill can fall between a commit and its report: after report 41 the file may hold 41
        // or 42, but not 43.
        ASSERT_LE(frame, reported + 1);
        ASSERT_GE(frame, lastSeen);
        // Possible only while no frame has been committed yet, as when the first kill lands during
        // opening.
        if (frame == 0) {
            EXPECT_TRUE(store.All().empty());
        } else {
            for (int k = 0; k < kKeysPerType; ++k) {
                const std::string n = std::to_string(k);
                ASSERT_EQ(store.GetInt("int" + n), frame);
                ASSERT_EQ(store.GetFloat("float" + n), static_cast<float>(frame));
                ASSERT_EQ(store.GetString("text" + n), "frame " + std::to_string(frame));
            }
            ASSERT_EQ(store.HasKey("odd"), frame % 2 == 1);
            ASSERT_EQ(store.All().size(), 3u * kKeysPerType + (frame % 2));
        }
        lastSeen = frame;
    }
    // 48 of the 60 rounds wait for a new frame, which guarantees just 48; passing 60 takes writers
    // that got further than their first commit.
    EXPECT_GT(lastSeen, kKills);
}

TEST_F(StoreTest, AReadOnlyStoreReadsAndChangesNothing) {
    {
        KeyValueStore store(file_);
        store.SetInt("level", 6);
    }
    const std::string before = ReadFile(file_);
    {
        KeyValueStore reader(file_, engine::StoreAccess::ReadOnly);
        EXPECT_EQ(reader.GetInt("level"), 6);
        // Changes the value in memory only; the refusal comes at Commit.
        reader.SetInt("level", 7);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(reader.Commit());
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(reader.Saved());
        EXPECT_NE(reader.CommitFailure().find("read-only"), std::string::npos) << reader.CommitFailure();
    }
    // Read after the reader is destroyed, so whatever its destructor does is covered too.
    EXPECT_EQ(ReadFile(file_), before);
    EXPECT_EQ(KeyValueStore(file_).GetInt("level"), 6);
}

TEST_F(StoreTest, AReadOnlyOpenReportsADamagedOrMissingFileAndTouchesNothing) {
    const std::string garbage(5000, '\x5a');
    WriteFile(file_, garbage);
    try {
        KeyValueStore reader(file_, engine::StoreAccess::ReadOnly);
        ADD_FAILURE() << "a damaged file opened";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("damaged"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadFile(file_), garbage);
    // One entry means that no moved copy, log or other file was left beside the damaged one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file_.parent_path()), {}), 1);

    const auto missing = folder_ / "none" / "store.sqlite";
    EXPECT_THROW(KeyValueStore(missing, engine::StoreAccess::ReadOnly), std::runtime_error);
    // Opening for writing creates missing folders; opening read-only must not.
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}

TEST_F(StoreTest, CommitSaysWhetherTheChangesReachedTheFile) {
    KeyValueStore store(file_);
    store.SetInt("level", 1);
    EXPECT_TRUE(store.Commit());
    EXPECT_TRUE(store.Saved());

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    store.SetString("big", std::string(256 * 1024, 'b'));
    testing::internal::CaptureStderr();
    // Kept in a variable so that the limit and handler are restored before any check runs.
    const bool committed = store.Commit();
    testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_FALSE(committed);
    EXPECT_FALSE(store.Saved());
    EXPECT_FALSE(store.CommitFailure().empty());
    testing::internal::CaptureStderr();
    // Writes the value still pending from the failed commit, and success must also clear the
    // stored failure reason.
    EXPECT_TRUE(store.Commit());
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.Saved());
    EXPECT_TRUE(store.CommitFailure().empty());
}

TEST_F(StoreTest, AFlippedBitInTheStoredRowsIsDamageNeverAnotherValue) {
    {
        KeyValueStore store(file_);
        store.SetInt("level", 37);
        store.SetInt("coins", 80000);
        store.SetFloat("volume", 0.75f);
        store.SetString("name", "player one");
    }
    const std::string original = ReadFile(file_);
    const auto expected = KeyValueStore(file_, engine::StoreAccess::ReadOnly).All();
    ASSERT_EQ(expected.size(), 4u);
    // The rows sit at the end of the file's last page.
    constexpr size_t kRowBytes = 128;
    // Also keeps the unsigned subtraction below from wrapping around.
    ASSERT_GT(original.size(), kRowBytes);
    int detected = 0;
    for (size_t at = original.size() - kRowBytes; at < original.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            // Starting from the original each time leaves exactly one wrong bit, over 128 * 8 =
            // 1024 variants.
            std::string flipped = original;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            WriteFile(file_, flipped);
            // Stays empty when the open throws, which tells a refused file from one that was read.
            std::optional<std::map<std::string, KeyValueStore::Value>> read;
            testing::internal::CaptureStderr();
            try {
                // Read-only access makes damage throw and leaves the file where it is.
                read = KeyValueStore(file_, engine::StoreAccess::ReadOnly).All();
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find("damaged"), std::string::npos) << error.what();
            }
            testing::internal::GetCapturedStderr();
            if (!read) {
                ++detected;
                continue;
            }
            // A flip in bytes that carry no row data may go unnoticed, but then every value must
            // be unchanged.
            ASSERT_EQ(*read, expected) << "byte " << at << " bit " << bit;
        }
    }
    // Without this the test would pass even if no flip had touched anything that matters.
    EXPECT_GT(detected, 0);
}

TEST_F(StoreTest, AFileFromBeforeChecksumsLoadsAndGainsThem) {
    // This table has no checksum column. Type 0 marks an integer and 2 a string, as the reads
    // below confirm.
    RunSql(file_,
           "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK(type BETWEEN 0 AND 2), "
           "value) WITHOUT ROWID; PRAGMA application_id = 1280530259; PRAGMA user_version = 1;"
           "INSERT INTO kv VALUES ('level', 0, 12), ('name', 2, 'ann');");
    {
        KeyValueStore store(file_);
        EXPECT_FALSE(store.MovedAside());
        EXPECT_EQ(store.GetInt("level"), 12);
        EXPECT_EQ(store.GetString("name"), "ann");
    }
    // A row an older build wrote has no checksum and still loads.
    RunSql(file_, "REPLACE INTO kv(key, type, value) VALUES ('coins', 0, 5)");
    EXPECT_EQ(KeyValueStore(file_).GetInt("coins"), 5);

    // Every row has its checksum now: a value changed behind the store's back is damage.
    RunSql(file_, "UPDATE kv SET value = 13 WHERE key = 'level'");
    // Capture starts before the open because the constructor prints the message.
    testing::internal::CaptureStderr();
    KeyValueStore store(file_);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.MovedAside());
    EXPECT_NE(messages.find("checksum"), std::string::npos) << messages;
}

TEST_F(StoreTest, AStoreIsNeverOpenedThroughASymbolicLink) {
    const auto elsewhere = folder_ / "elsewhere.sqlite";
    {
        // A valid store, so only the link can be the reason for a refusal.
        KeyValueStore store(elsewhere);
        store.SetInt("level", 3);
    }
    const std::string before = ReadFile(elsewhere);
    for (const char* suffix : {"", "-wal"}) {
        SCOPED_TRACE(std::string("link at the store") + suffix);
        // Removes the link from the previous round but leaves the target, which lies one level
        // higher in folder_.
        std::filesystem::remove_all(file_.parent_path());
        std::filesystem::create_directories(file_.parent_path());
        std::filesystem::create_symlink(elsewhere, file_.string() + suffix);
        // Even with write access the link must cause an exception, not a move aside and a fresh
        // store.
        for (const auto access : {engine::StoreAccess::ReadWrite, engine::StoreAccess::ReadOnly}) {
            try {
                KeyValueStore store(file_, access);
                ADD_FAILURE() << "opened through a link";
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find("symbolic link"), std::string::npos) << error.what();
            }
        }
        EXPECT_EQ(ReadFile(elsewhere), before);
    }
}
