// One run at a time per data folder.
#include "app/DataFolderLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/ExitStatus.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

using app::DataFolderLock;

TEST(DataFolderLockTest, ASecondHolderIsRefusedWithTheFolderAndTheHoldersProcessId) {
    testsupport::TempFolder data;
    const std::string pid = std::to_string(getpid());
    {
        // The inner scope sets how long the lock is held. The refusals below need it alive, and
        // the checks after the scope need it released.
        const DataFolderLock held(data.path());
        EXPECT_EQ(testsupport::ReadText(data.path() / DataFolderLock::kFileName), pid + "\n");
        try {
            // The second holder is in the same process, so a lock file bearing the caller's own
            // process id must be refused too, not taken for a leftover.
            DataFolderLock second(data.path());
            ADD_FAILURE() << "two holders";
        } catch (const app::ExitError& error) {
            EXPECT_EQ(error.exitCode(), app::kExitUsage);
            EXPECT_NE(std::string(error.what()).find(data.path().string()), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("process " + pid), std::string::npos) << error.what();
        }

        // The game executable is refused the same way, before it writes anything.
        const testsupport::GameOutput run =
            testsupport::RunLanesweep("--headless --frames 5 --data-dir " + data.path().string());
        // The child has to name this test's process id, not its own, which shows that the holder
        // is read from the lock across processes.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("in use by process " + pid), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(data.path() / "store.sqlite"));
    }
    // Releasing the lock removes its file, and the folder can then be locked again at once.
    EXPECT_FALSE(std::filesystem::exists(data.path() / DataFolderLock::kFileName));
    EXPECT_NO_THROW(DataFolderLock again(data.path()));
}

TEST(DataFolderLockTest, ALockLeftByAKilledRunIsTakenOver) {
    testsupport::TempFolder data;
    // The test relies on no running process having this id, so that the file looks like one whose
    // owner has died.
    std::ofstream(data.path() / DataFolderLock::kFileName) << "999999\n";
    // Capturing has to begin before the constructor runs, because the takeover is reported from
    // there.
    testing::internal::CaptureStderr();
    const DataFolderLock lock(data.path());
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lock.tookOverFrom(), 999999);
    EXPECT_NE(messages.find("999999"), std::string::npos) << messages;
    // The old id must be replaced by this process's own, or a later run would be told of the wrong
    // holder.
    EXPECT_EQ(testsupport::ReadText(data.path() / DataFolderLock::kFileName), std::to_string(getpid()) + "\n");
}

TEST(DataFolderLockTest, AFolderTheLockCreatedGoesWithItWhenNothingElseWasWritten) {
    testsupport::TempFolder parent;
    // Neither "new" nor "data" exists yet, so the lock has to create the parent as well.
    const auto folder = parent.path() / "new" / "data";
    { const DataFolderLock lock(folder); }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(DataFolderLockTest, ALinkPlantedAsTheLockIsRefusedAndItsTargetKept) {
    testsupport::TempFolder data;
    const auto target = data.path() / "precious";
    std::ofstream(target) << "keep me\n";
    // The link bears the lock's own file name, so an open that followed it would reach the target.
    std::filesystem::create_symlink(target, data.path() / DataFolderLock::kFileName);
    try {
        DataFolderLock lock(data.path());
        ADD_FAILURE() << "locked through a link";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("symbolic link"), std::string::npos) << error.what();
    }
    // Had the process id been written through the link, this text would be gone.
    EXPECT_EQ(testsupport::ReadText(target), "keep me\n");
}
