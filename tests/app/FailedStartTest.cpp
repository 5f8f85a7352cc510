// A start that cannot go on stops with one clear line and exit 1, and leaves the data
// folder as it found it: a good store is never set aside for a fault that is not in
// its content, and a bad input is found before anything is written.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/hostapp/CashOutAccount.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using testsupport::GameOutput;
using testsupport::RunShell;

// A data folder with a store from a short run; the script sees it as $GOOD.
std::string WithGoodStore(const testsupport::TempFolder& scratch, const std::string& script) {
    // Builds a script in three parts: a 120-frame run that creates the store, a dump of it into
    // before.json for later comparison, and then the caller's own lines. T and GOOD are exported
    // so that shells started by the script see them too. Exit 99 marks a failed preparation, so it
    // cannot be confused with the result under test.
    return "export T=" + scratch.path().string() + " GOOD=" + scratch.path().string() +
           "/good\n$LANESWEEP --headless --frames 120 --data-dir $GOOD >/dev/null 2>&1 || exit 99\n"
           "$LANESWEEP store dump --data-dir $GOOD > $T/before.json\n" +
           script;
}

}  // namespace

TEST(FailedStartTest, AFullDiskKeepsTheStoreAndWritesNothing) {
    if (!testsupport::UserNamespacesAvailable()) GTEST_SKIP() << "user namespaces are not available (unshare -rm)";
    testsupport::TempFolder scratch;
    // The small disk exists only inside the namespace, so every result is written to $T, outside
    // it. dd runs until the disk has no room left; its failure is expected. The listing is taken
    // after the filling, so the filler shows the same in both listings, and the filler is removed
    // before the last dump so that reading the store does not depend on free space. Exit 98 marks
    // a failed mount.
    const GameOutput run = RunShell(WithGoodStore(scratch, R"(
mkdir $T/disk
export LANESWEEP
unshare -rm bash -c '
  mount -t tmpfs -o size=256k tmpfs $T/disk || exit 98
  mkdir $T/disk/d && cp $GOOD/store.sqlite $T/disk/d/
  dd if=/dev/zero of=$T/disk/fill bs=4k 2>/dev/null
  ls -l $T/disk/d > $T/files-before
  $LANESWEEP --headless --frames 60 --data-dir $T/disk/d 2>$T/err; echo $? > $T/exit
  ls -l $T/disk/d > $T/files-after
  rm $T/disk/fill
  $LANESWEEP store dump --data-dir $T/disk/d > $T/after.json
'
)"));
    // This is the status of the last dump, or 98 if the mount failed. The game's own status is the
    // one saved in $T/exit.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto& t = scratch.path();
    EXPECT_EQ(testsupport::ReadText(t / "exit"), "1\n");
    const std::string err = testsupport::ReadText(t / "err");
    EXPECT_NE(err.find("the disk is full"), std::string::npos) << err;
    // The word "moved" would mean the store had been set aside, though its content is good.
    EXPECT_EQ(err.find("moved"), std::string::npos) << err;
    // The listings hold names, sizes, permissions and times, so a new, missing or resized file
    // shows up here.
    EXPECT_EQ(testsupport::ReadText(t / "files-after"), testsupport::ReadText(t / "files-before"));
    // Compared as parsed JSON, so the layout of the text plays no part.
    EXPECT_EQ(nlohmann::json::parse(testsupport::ReadText(t / "after.json")),
              nlohmann::json::parse(testsupport::ReadText(t / "before.json")));
}

TEST(FailedStartTest, AStoreOrFolderWithoutPermissionIsKeptAndNamed) {
    // The value is a command prefix, which may be an empty string; the test is skipped only when
    // there is no value at all.
    const auto drop = testsupport::WithoutPermissionOverride();
    if (!drop) GTEST_SKIP() << "running as root without setpriv: permissions cannot be taken away";
    struct Case {
        const char* name;
        const char* prepare;  // makes $D from $GOOD
        const char* message;
    };
    // Mode 555 still lets the folder be listed and its files read, but nothing can be created in
    // it. That is why those two cases name the folder in their message, while the first, with mode
    // 000 on the store itself, is about permission.
    const Case cases[] = {
        {"store of mode 000", "cp -r $GOOD $D && chmod 000 $D/store.sqlite", "permission denied"},
        {"read-only folder with a store", "cp -r $GOOD $D && chmod 555 $D", "cannot write in the data folder"},
        {"read-only folder without a store", "mkdir $D && chmod 555 $D", "cannot write in the data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder scratch;
        // The prefix stands only before the game's command, so the preparation and the listings
        // keep their normal rights. The closing chmod gives write access back, without which the
        // temporary folder could not be emptied by an ordinary user. As it is the last command,
        // its status is the script's, and the game's goes to $T/exit.
        const GameOutput run = RunShell(WithGoodStore(scratch, std::string("D=$T/d\n") + c.prepare +
                                                                   "\nls -l $D > $T/files-before\n" + *drop +
                                                                   "$LANESWEEP --headless --frames 60 --data-dir $D\n"
                                                                   "echo $? > $T/exit; ls -l $D > $T/files-after\n"
                                                                   "chmod -R u+rwX $D"));
        const auto& t = scratch.path();
        EXPECT_EQ(testsupport::ReadText(t / "exit"), "1\n") << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // That is SQLite's own wording; the start has to report the cause in its own words
        // instead.
        EXPECT_EQ(run.err.find("readonly database"), std::string::npos) << run.err;
        EXPECT_EQ(testsupport::ReadText(t / "files-after"), testsupport::ReadText(t / "files-before"));
    }
}

TEST(FailedStartTest, ABadInputStopsTheStartBeforeTheDataFolderIsWritten) {
    struct Case {
        const char* name;
        const char* setup;  // in $T, before the run
        const char* arguments;
        const char* message;
        int exitCode;
    };
    // A bad argument ends with 2, a bad file or folder with 1. For the date, month 13 and day 40
    // are both out of range. Each message is a fragment that names the culprit or the cause, so
    // the rest of the wording may change.
    const Case cases[] = {
        {"bad --now", "", "--now 2026-13-40T00:00:00", "--now", 2},
        {"missing host configuration", "", "--host-config $T/none.json", "none.json", 1},
        {"host configuration that is a folder", "mkdir $T/conf", "--host-config $T/conf", "is a folder", 1},
        {"host configuration that is not JSON", "echo '{\"buy\": ' > $T/h.json", "--host-config $T/h.json",
         "not valid JSON", 1},
        {"settings that are not JSON", "mkdir -p $T/data && echo '{\"LANESWEEP_PRO_KEY\": x' > $T/data/settings.json",
         "", "settings.json", 1},
        {"data folder that is a file", "rm -rf $T/data && echo x > $T/data", "", "is a file, not a folder", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder scratch;
        // The error output of ls goes into the listing as well. Where $T/data does not exist, both
        // listings hold the same complaint, which proves that the failed start did not create the
        // folder. The game's status is saved in code at once, because the second ls would replace
        // it.
        const GameOutput run = RunShell(std::string("T=") + scratch.path().string() + "\n" + c.setup + "\n" +
                                        "ls -l $T/data > $T/files-before 2>&1\n" +
                                        "$LANESWEEP --headless --frames 30 --data-dir $T/data " + c.arguments +
                                        "; code=$?\nls -l $T/data > $T/files-after 2>&1\nexit $code");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Counting line ends also catches extra warnings or a second report of the same fault. The
        // script's ls calls cannot disturb the count, since their errors go to the listing files.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
        EXPECT_EQ(testsupport::ReadText(scratch.path() / "files-after"),
                  testsupport::ReadText(scratch.path() / "files-before"));
    }
}

TEST(FailedStartTest, TheReadingCommandsReadAFolderTheyCannotWrite) {
    const auto drop = testsupport::WithoutPermissionOverride();
    if (!drop) GTEST_SKIP() << "running as root without setpriv: permissions cannot be taken away";
    testsupport::TempFolder scratch;
    const auto account = scratch.path() / "good" / "host" / hostapp::CashOutAccount::kFileName;
    // The lambda runs while the argument is being built, so the account file is made before any
    // line of the script runs. Its inner braces close the account again, so that this process no
    // longer holds it when the commands open it.
    const GameOutput run = RunShell(WithGoodStore(scratch, [&] {
        { hostapp::CashOutAccount made(account, hostapp::BonanzaConfig{}); }
        // Both folders lose write permission, because the store lies in one and the account in the
        // other. The exit codes 11, 12 and 13 tell which command failed. Output goes to $T, which
        // stays writable, and the last line restores the rights so that the folders can be
        // removed.
        return "chmod 555 $GOOD $GOOD/host\n" + *drop +
               "$LANESWEEP store dump --data-dir $GOOD > $T/store.json || exit 11\n" + *drop +
               "$LANESWEEP host account --data-dir $GOOD > $T/account.json || exit 12\n" + *drop +
               "$LANESWEEP grants --data-dir $GOOD > $T/grants.json || exit 13\n"
               "chmod 755 $GOOD $GOOD/host";
    }()));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The account was made from a default configuration and has earned nothing since, hence 0
    // coins.
    EXPECT_EQ(nlohmann::json::parse(testsupport::ReadText(scratch.path() / "account.json"))["coin"], 0);
    EXPECT_EQ(nlohmann::json::parse(testsupport::ReadText(scratch.path() / "grants.json"))["open"], 0);
}

TEST(FailedStartTest, AnAccountDamagedWhereItsHistoryLiesIsNamedNotACrash) {
    // The file opens and checks as an account; its history's pages are damaged.
    const testsupport::TempFolder scratch;
    // The damaged file has to lie at host/ under the data folder, with the account's own file
    // name, for the command to find it.
    const auto host = scratch.path() / "data" / "host";
    std::filesystem::create_directories(host);
    std::filesystem::copy_file(LANESWEEP_SOURCE_DIR "/fuzz/corpus/CashOutAccountFuzz/damaged-history",
                               host / hostapp::CashOutAccount::kFileName);
    const GameOutput run = testsupport::RunLanesweep("host account --data-dir " + (scratch.path() / "data").string());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // Nothing may be printed before the damage is met: half an account on standard output could be
    // mistaken for a whole one by a program reading it.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("cannot be read"), std::string::npos) << run.err;
}
