/*
 * Checks a scene component that copies console messages into a log file. Messages are queued as
 * they are logged, possibly from several threads, and FixedUpdate writes the queue out, so the
 * tests call it by hand before they read the file. MakeHelper configures a helper before it wakes
 * up, and Lines and MessageOf take the written file apart. One helper per process may be active,
 * and it copies messages until OnDestroy unsubscribes it.
 */
#include "foundation/DebugHelper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
// GCC 12 at -O1 warns that std::regex's matcher state may be used uninitialized, a
// known false positive of its -Wmaybe-uninitialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "FoundationFixture.h"
#include "platform/engine/Engine.h"

namespace {

// Matches exactly 11 characters, the same length that MessageOf cuts off the front of a line.
const std::string kTime = R"(\d\d:\d\d:\d\d\.\d\d)";

class DebugHelperTest : public FoundationFixture {
protected:
    // Reads the whole file; a file that cannot be opened gives an empty list, which the line
    // counts in the tests then reject.
    static std::vector<std::string> Lines(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The message part of a copied line: what follows "HH:mm:ss.ff-[Type]".
    static std::string MessageOf(const std::string& line, const std::string& type) {
        static const std::regex time(kTime);
        const std::string tag = "-[" + type + "]";
        const std::size_t timeLength = 11;
        // The length is tested first so that the comparison of the tag starts inside the line.
        if (line.size() < timeLength + tag.size() || !std::regex_match(line.substr(0, timeLength), time) ||
            line.compare(timeLength, tag.size(), tag) != 0) {
            // A line of the wrong form comes back in angle brackets, so the caller's comparison
            // fails and shows the full line.
            return "<" + line + ">";
        }
        return line.substr(timeLength + tag.size());
    }

    // A helper on its own scene object, with its scene settings in place before Awake.
    DebugHelper& MakeHelper(const std::function<void(DebugHelper&)>& settings = {}) {
        engine::GameObject& object = engine.CreateObject("DebugHelper");
        // While the object is inactive, adding the component does not wake it. The activation
        // below does, and by then the settings that choose the file name, heading and level are in
        // place.
        object.SetActive(false);
        DebugHelper& helper = object.AddComponent<DebugHelper>();
        if (settings) settings(helper);
        object.SetActive(true);
        return helper;
    }

    // Declared before the engine, so it is constructed first and is still there while the engine
    // is torn down.
    ConsoleRecorder console;
    engine::Engine engine;
};

TEST_F(DebugHelperTest, CopiesMessagesFromSeveralThreadsCompletelyAndInOrder) {
    DebugHelper& helper = MakeHelper([](DebugHelper& h) { h.IsSameFile = true; });
    ASSERT_TRUE(helper.IsActive());
    EXPECT_EQ(helper.LogFilePath(), dataDir / "Log.txt");

    constexpr int kThreads = 4;
    constexpr int kMessages = 1000;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop changes t; finished is shared by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([t, &finished] {
            for (int i = 0; i < kMessages; ++i) engine::Console::Log(fmt::format("thread {} message {}", t, i));
            finished.fetch_add(1);
        });
    }
    // The main thread writes the file out while the threads are still logging.
    while (finished.load() < kThreads) {
        helper.FixedUpdate();
        std::this_thread::yield();
    }
    for (auto& thread : threads) thread.join();
    // Messages logged after the loop's last pass are still queued, so one more pass is needed once
    // the threads have ended.
    helper.FixedUpdate();
    EXPECT_EQ(helper.PendingCount(), 0u);

    const auto lines = Lines(helper.LogFilePath());
    // The two extra lines are the heading and the start message, which makes 2 + 4 * 1000 = 4002.
    ASSERT_EQ(lines.size(), 2u + kThreads * kMessages);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\[Lane Sweep 3D\] - \d{4}/\d\d/\d\d \d\d:\d\d:\d\d)")))
        << lines[0];
    EXPECT_EQ(MessageOf(lines[1], "Log"), DebugHelper::STARTED_MESSAGE);
    // Holds the message number expected next from each thread. Lines of different threads may mix
    // freely, but within one thread the numbers must rise by one with no gap or repeat.
    std::vector<int> next(kThreads, 0);
    const std::regex copied(kTime + R"(-\[Log\]thread (\d) message (\d+))");
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[i], match, copied)) << lines[i];
        const int thread = std::stoi(match[1]);
        ASSERT_EQ(std::stoi(match[2]), next[thread]) << "out of order: " << lines[i];
        ++next[thread];
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kMessages));
    helper.OnDestroy();
}

TEST_F(DebugHelperTest, WritesTheChosenLevelsAndStackTracesOfErrors) {
    DebugHelper& helper = MakeHelper([](DebugHelper& h) {
        // At this level the helper's own start message and "plain" are left out, which leaves the
        // heading and four messages: five lines.
        h.SaveLogLevel = DebugHelper::LogLevel::WARNING;
        h.productName = "Hauler";
    });
    const std::string fileName = helper.LogFilePath().filename().string();
    EXPECT_TRUE(std::regex_match(fileName, std::regex(R"(Log\d{14}\.txt)"))) << fileName;
    EXPECT_EQ(helper.LogFilePath().parent_path(), dataDir);

    engine::Console::Log("plain");
    engine::Console::Warning("careful");
    engine::Console::Write({"broken", "at Gate.Check()", engine::LogType::Error});
    engine::Console::Write({"thrown", "at Main()", engine::LogType::Exception});
    engine::Console::Write({"asserted", "", engine::LogType::Assert});
    helper.FixedUpdate();

    const auto lines = Lines(helper.LogFilePath());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\[Hauler\] - \d{4}/\d\d/\d\d \d\d:\d\d:\d\d)"))) << lines[0];
    EXPECT_EQ(MessageOf(lines[1], "Warning"), "careful");
    // Errors, exceptions and asserts get "==>" and their stack trace, warnings do not. An empty
    // trace still leaves the arrow, as the assert shows.
    EXPECT_EQ(MessageOf(lines[2], "Error"), "broken==>at Gate.Check()");
    EXPECT_EQ(MessageOf(lines[3], "Exception"), "thrown==>at Main()");
    EXPECT_EQ(MessageOf(lines[4], "Assert"), "asserted==>");

    const auto texts = console.Texts();
    ASSERT_GE(texts.size(), 2u);
    // The notice with the file's path goes to the console ahead of the start message; the copied
    // file in the test above has no line for it.
    EXPECT_EQ(texts[0], std::string(DebugHelper::CREATED_MESSAGE) + helper.LogFilePath().string());
    EXPECT_EQ(texts[1], DebugHelper::STARTED_MESSAGE);
}

TEST_F(DebugHelperTest, AnUnwritableFileKeepsABoundedQueueAndReportsOnce) {
    DebugHelper& helper = MakeHelper([](DebugHelper& h) { h.IsSameFile = true; });
    // Writes out the heading and start message while the file still works, so that they do not
    // count among the pending messages below.
    helper.FixedUpdate();
    const auto path = helper.LogFilePath();
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);  // a folder in the file's place: every open fails

    const int total = static_cast<int>(DebugHelper::MAX_PENDING_LOGS) + 2000;
    for (int i = 0; i < total; ++i) engine::Console::Log(fmt::format("message {}", i));
    // Several failing passes in a row show that the error is not reported again each time.
    for (int step = 0; step < 3; ++step) helper.FixedUpdate();
    engine::Console::Log("late");
    helper.FixedUpdate();
    // "late" still finds a place in the full queue, because the oldest message is dropped for it.
    EXPECT_EQ(helper.PendingCount(), DebugHelper::MAX_PENDING_LOGS);
    const auto errors = console.CountOf(engine::LogType::Error);
    EXPECT_EQ(errors, 1u) << "one report per failing spell, and the report is not queued again";

    std::filesystem::remove(path);
    // With the folder gone the next pass succeeds. It writes a warning with the number of dropped
    // messages first, then the queue; the new file gets no heading.
    helper.FixedUpdate();
    EXPECT_EQ(helper.PendingCount(), 0u);
    const auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 1u + DebugHelper::MAX_PENDING_LOGS);
    EXPECT_EQ(MessageOf(lines[0], "Warning"), fmt::format(fmt::runtime(DebugHelper::DROPPED_MESSAGE), 2001));
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        ASSERT_EQ(MessageOf(lines[i], "Log"), fmt::format("message {}", 2000 + i)) << i;
    }
    EXPECT_EQ(MessageOf(lines.back(), "Log"), "late");
}

TEST_F(DebugHelperTest, ASecondHelperInTheProcessStaysInertAndRemovesItself) {
    DebugHelper& first = MakeHelper([](DebugHelper& h) { h.IsSameFile = true; });
    // Both helpers use the same file name, so a second one that copied messages would show up as
    // extra lines in the first one's file.
    DebugHelper& second = MakeHelper([](DebugHelper& h) { h.IsSameFile = true; });
    EXPECT_TRUE(DebugHelper::IsInited());
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(second.gameObject().IsDestroyed());
    EXPECT_FALSE(first.gameObject().IsDestroyed());
    EXPECT_TRUE(first.gameObject().survivesSceneLoad());
    EXPECT_EQ(console.Texts().back(), DebugHelper::EXISTED_MESSAGE);

    engine::Console::Log("once");
    first.FixedUpdate();
    second.FixedUpdate();
    const auto lines = Lines(first.LogFilePath());
    ASSERT_EQ(lines.size(), 4u);  // head, start, the second's notice, "once"
    EXPECT_EQ(MessageOf(lines[2], "Log"), DebugHelper::EXISTED_MESSAGE);
    EXPECT_EQ(MessageOf(lines[3], "Log"), "once");

    // Unsubscribed: later messages are not copied.
    first.OnDestroy();
    engine::Console::Log("after");
    EXPECT_EQ(first.PendingCount(), 0u);
}

}  // namespace
