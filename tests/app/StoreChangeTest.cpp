// `lanesweep store set` / `store delete` and `--store-init`, through the real executable
// on a data folder of its own, as a designer uses them from a shell.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/DataFolderLock.h"
#include "app/StoreFile.h"
#include "platform/engine/KeyValueStore.h"
#include "support/EngineFixture.h"
#include "support/ProgramRun.h"

namespace {

using testsupport::GameBinary;
using testsupport::RunCommandLine;

// Each test changes a store through separate runs of the game and reads it back with `store dump`,
// so the checks see what reached the disk and not what one process held in memory. Error output is
// joined to normal output here, so a message is found whichever stream it was printed on. Exit
// code 2 marks a refused value or a folder in use, and 1 a key that is not there to delete or a
// bad start file.
testsupport::ProgramOutput Game(const std::string& arguments, const std::filesystem::path& data) {
    return RunCommandLine(GameBinary() + " " + arguments + " --data-dir '" + data.string() + "' 2>&1");
}

// The whole output must be JSON. As error output is mixed in, a single warning would make the
// parse throw and fail the test.
nlohmann::json Dump(const std::filesystem::path& data) { return nlohmann::json::parse(Game("store dump", data).text); }

TEST(StoreChangeTest, SetChecksTheValueAgainstTheKeyAndPrintsWhatChanged) {
    struct Case {
        std::string key, value;
        int exitCode;
        std::string printed;    // a part of what the command prints
        nlohmann::json stored;  // null: the key stays absent
    };
    // The known keys fix their type: "12" stays a string for selected_skin, while 40 becomes a
    // number for level. A key the game does not know takes its type from the value, so 0.25 is
    // stored as a number and hello as a string.
    const Case cases[] = {
        {"game_version", "1", 0, "game_version: (none) -> 1", 1},
        {"level", "40", 0, "level: (none) -> 40", 40},
        {"level", "forty", 2, "\"level\" holds a whole number; \"forty\" is not a whole number", nullptr},
        {"level", "4.5", 2, "is not a whole number", nullptr},
        {"selected_skin", "12", 0, "selected_skin: (none) -> \"12\"", "12"},
        {"myskin_3", "x", 2, "holds a whole number", nullptr},
        {"designer_note", "hello", 0, "designer_note: (none) -> \"hello\"", "hello"},
        {"designer_ratio", "0.25", 0, "-> 0.25", 0.25},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the old value at "(none)", even though "level" comes up
        // three times.
        testsupport::TempFolder data;
        const auto set = Game("store set " + c.key + " " + c.value, data.path());
        EXPECT_EQ(set.exitCode, c.exitCode) << c.key << " " << c.value << ": " << set.text;
        EXPECT_NE(set.text.find(c.printed), std::string::npos) << set.text;
        if (c.stored.is_null()) {
            // A refused first change may leave no store file at all, so the dump runs only if
            // there is one.
            EXPECT_FALSE(std::filesystem::exists(app::StoreFileIn(data.path())) && Dump(data.path()).contains(c.key));
        } else {
            EXPECT_EQ(Dump(data.path())[c.key], c.stored) << c.key;
        }
    }
}

TEST(StoreChangeTest, AChangeKeepsTheStoredTypeAndDeleteRemovesTheKey) {
    testsupport::TempFolder data;
    ASSERT_EQ(Game("store set level 3", data.path()).exitCode, 0);
    // The printed old value, 3, can only come from the store that the previous process left
    // behind.
    const auto again = Game("store set level 7", data.path());
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_NE(again.text.find("level: 3 -> 7"), std::string::npos) << again.text;
    // An unknown key keeps the type it was first stored with.
    ASSERT_EQ(Game("store set my_count 5", data.path()).exitCode, 0);
    // The 5 above made this key a number, so a word is now refused, although the same word would
    // be accepted for a new key.
    EXPECT_EQ(Game("store set my_count five", data.path()).exitCode, 2);

    const auto removed = Game("store delete level", data.path());
    EXPECT_EQ(removed.exitCode, 0) << removed.text;
    EXPECT_NE(removed.text.find("level: 7 -> (deleted)"), std::string::npos) << removed.text;
    EXPECT_FALSE(Dump(data.path()).contains("level"));
    // The key is already gone, so a second delete reports failure with 1, not the 2 of a refused
    // value.
    EXPECT_EQ(Game("store delete level", data.path()).exitCode, 1);
}

TEST(StoreChangeTest, ARunningGameKeepsTheStoreUnchanged) {
    testsupport::TempFolder data;
    ASSERT_EQ(Game("store set level 3", data.path()).exitCode, 0);
    {
        // The test process holds the lock itself and stands in for a running game. The inner block
        // ends its life before the store is dumped below.
        const app::DataFolderLock running(data.path());
        for (const char* change : {"store set level 9", "store delete level"}) {
            const auto refused = Game(change, data.path());
            EXPECT_EQ(refused.exitCode, 2) << refused.text;
            EXPECT_NE(refused.text.find("is in use by process"), std::string::npos) << refused.text;
        }
    }
    // Still 3, so neither the refused set to 9 nor the refused delete touched the store.
    EXPECT_EQ(Dump(data.path())["level"], 3);
}

TEST(StoreChangeTest, StoreInitStartsOnlyANewDataFolder) {
    testsupport::TempFolder folder;
    const std::filesystem::path init = folder.path() / "older-install.json";
    std::ofstream(init) << R"({"game_version": 1, "level": 40, "designer_note": "from a file"})";
    // The frame limit makes each run end by itself.
    const std::string run = "--headless --frames 30 --store-init '" + init.string() + "'";

    // This folder does not exist yet, so the game creates it and fills the store from the file.
    const std::filesystem::path fresh = folder.path() / "fresh";
    ASSERT_EQ(Game(run, fresh).exitCode, 0);
    const nlohmann::json started = Dump(fresh);
    EXPECT_EQ(started["game_version"], 1);
    EXPECT_EQ(started["level"], 40);
    EXPECT_EQ(started["designer_note"], "from a file");

    const std::filesystem::path old = folder.path() / "old";
    ASSERT_EQ(Game("store set level 3", old).exitCode, 0);
    ASSERT_EQ(Game(run, old).exitCode, 0);
    // The file says 40, but the stored 3 wins. The missing note shows that the file is ignored as
    // a whole and does not even fill in absent keys.
    EXPECT_EQ(Dump(old)["level"], 3);
    EXPECT_FALSE(Dump(old).contains("designer_note"));
}

TEST(StoreChangeTest, ABadStoreInitFileStopsTheStartWithNothingWritten) {
    testsupport::TempFolder folder;
    const std::pair<const char*, const char*> files[] = {
        {R"({"level": "forty"})", "\"level\" holds a whole number"},
        {R"([1, 2])", "expected one JSON object"},
        {R"({"level": [1]})", "[1] is not a whole number"},
    };
    for (const auto& [text, message] : files) {
        const std::filesystem::path init = folder.path() / "init.json";
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // the game reads it. Each case overwrites the one before.
        std::ofstream(init) << text;
        // All cases share this folder, which works only because none of them may leave a store
        // there.
        const std::filesystem::path data = folder.path() / "data";
        const auto run = Game("--headless --frames 30 --store-init '" + init.string() + "'", data);
        EXPECT_EQ(run.exitCode, 1) << text << ": " << run.text;
        EXPECT_NE(run.text.find(message), std::string::npos) << run.text;
        // The message has to name the file as well as the fault.
        EXPECT_NE(run.text.find("init.json"), std::string::npos) << run.text;
        EXPECT_FALSE(std::filesystem::exists(app::StoreFileIn(data))) << text;
    }
}

}  // namespace
