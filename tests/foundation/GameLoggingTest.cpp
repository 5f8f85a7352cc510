/*
 * Runs an engine frame by frame and checks that lines printed through Log reach two files in the
 * data folder: the console copy Log.txt and the ring file under Log. A test prints, steps frames,
 * then reads both files back with CopiedLines and RingLines. Both helpers cut off the time at the
 * start of a line, so that texts can be compared exactly and between the two files.
 */
#include "foundation/GameLogging.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "foundation/DebugHelper.h"
#include "foundation/DebugLogRing.h"
#include "foundation/Log.h"
#include "foundation/RecyclerFile.h"
#include "support/EngineFixture.h"

namespace {

class GameLoggingTest : public testsupport::EngineTest {
protected:
    // The lines of the console copy after its head line, without their "HH:mm:ss.ff-" time.
    std::vector<std::string> CopiedLines() const {
        std::ifstream in(data.path() / "Log.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // The head line goes before the times are cut, since it is no log line. An empty or absent
        // file gives an empty list.
        if (!lines.empty()) lines.erase(lines.begin());
        for (auto& line : lines) line = WithoutTime(line);
        return lines;
    }
    static std::vector<std::string> RingLines() {
        std::vector<std::string> items =
            RecyclerFile::GetFile(std::string(DebugLogRing::RING_FILE_NAME))->ReadAllItems();
        for (auto& item : items) item = WithoutTime(item);
        return items;
    }
    // The time takes 12 characters: eight for HH:mm:ss, three for .ff and one for the dash. A line
    // of 12 characters or fewer comes back unchanged.
    static std::string WithoutTime(const std::string& line) { return line.size() > 12 ? line.substr(12) : line; }
    static bool Contains(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(GameLoggingTest, LogLinesReachTheConsoleCopyAndTheRingInTheDataFolder) {
    // Turned off first, so that the check below proves EnableGameLogging itself turns it on.
    Log::LOG_ENABLED = false;
    engine::GameObject& object = foundation::EnableGameLogging(engine);
    EXPECT_TRUE(Log::LOG_ENABLED);
    EXPECT_EQ(&foundation::EnableGameLogging(engine), &object) << "once per engine";
    EXPECT_TRUE(object.survivesSceneLoad());

    Log::printc("level", 3, "built");
    StepFrames(5);
    Log::printc("gate", 1, "passed");
    engine::Console::Warning("careful");
    // The join makes sure the worker has printed before the next frames are stepped.
    std::thread([] { Log::printc("from a worker"); }).join();
    StepFrames(5);

    const std::vector<std::string> copied = CopiedLines();
    for (const std::string line :
         {"[Log]<color=#0C7325>level 3 built </color>", "[Log]<color=#0C7325>gate 1 passed </color>",
          "[Warning]careful", "[Log]<color=#0C7325>from a worker </color>"}) {
        EXPECT_TRUE(Contains(copied, line)) << line;
    }
    EXPECT_EQ(copied.front(), "[Log]" + std::string(DebugHelper::STARTED_MESSAGE));

    // The ring holds the same lines in the same order, and DebugHelper's first line too.
    const std::vector<std::string> ring = RingLines();
    ASSERT_GE(ring.size(), copied.size() + 1);
    // rfind with position 0 can match only at the start, so this is a prefix test: the line may go
    // on after the message.
    EXPECT_EQ(ring.front().rfind("[Log]" + std::string(DebugHelper::CREATED_MESSAGE), 0), 0u) << ring.front();
    // Compares the tail of the ring, because the ring also has lines from before the console copy
    // began.
    EXPECT_EQ(std::vector<std::string>(ring.end() - static_cast<std::ptrdiff_t>(copied.size()), ring.end()), copied);
    EXPECT_TRUE(std::filesystem::is_regular_file(data.path() / "Log" / DebugLogRing::RING_FILE_NAME));
}

TEST_F(GameLoggingTest, TheLogObjectSurvivesSceneLoadsAndTheRingStaysBounded) {
    engine.RegisterScene("Game", 0, [](engine::Engine&) {});
    engine.RegisterScene("Other", 1, [](engine::Engine&) {});
    engine.LoadSceneNow("Game");
    foundation::EnableGameLogging(engine);
    engine.LoadScene("Other");
    StepFrames(1);
    ASSERT_NE(engine.Find(std::string(foundation::GAME_LOG_OBJECT_NAME)), nullptr);

    const std::string filler(200, 'x');
    // Each line carries 200 filler characters, so the 500 extra lines push the total past the
    // capacity by more than 99,000 bytes and the ring must wrap.
    const int lines = static_cast<int>(DebugLogRing::RING_CAPACITY / 200) + 500;
    for (int i = 0; i < lines; ++i) {
        Log::printc("line", i, filler);
        if (i % 100 == 0) StepFrames(1);
    }
    Log::printc("the last line");
    StepFrames(2);

    const auto ringPath = data.path() / "Log" / DebugLogRing::RING_FILE_NAME;
    // The ring may pass its capacity by about one item. A line here is some 250 bytes with its
    // time and colour tag, so 400 leaves room for one but not for two.
    EXPECT_LE(std::filesystem::file_size(ringPath), static_cast<std::uintmax_t>(DebugLogRing::RING_CAPACITY) + 400);
    const std::vector<std::string> ring = RingLines();
    EXPECT_EQ(ring.back(), "[Log]<color=#0C7325>the last line </color>");
    EXPECT_FALSE(Contains(ring, fmt::format("[Log]<color=#0C7325>line 0 {} </color>", filler))) << "wrapped";
    // The console copy does not wrap: the first line is still there after the ring has lost it.
    EXPECT_TRUE(Contains(CopiedLines(), fmt::format("[Log]<color=#0C7325>line 0 {} </color>", filler)));
}

TEST_F(GameLoggingTest, LinesOfTheLastFrameAreWrittenWhenTheEngineGoes) {
    {
        engine::Engine own;
        foundation::EnableGameLogging(own);
        own.Step();
        // No step follows this line, so only the end of the engine's scope is left to get it into
        // the files.
        Log::printc("goodbye");
    }  // the engine frees its objects without running their hooks
    EXPECT_TRUE(Contains(CopiedLines(), "[Log]<color=#0C7325>goodbye </color>"));
    EXPECT_TRUE(Contains(RingLines(), "[Log]<color=#0C7325>goodbye </color>"));
}

}  // namespace
