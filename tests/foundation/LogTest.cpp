/*
 * Checks the exact text that Log sends to the console, and that it sends nothing while LOG_ENABLED
 * is false. ConsoleRecorder collects the messages, which the tests compare with the expected
 * lines.
 */
#include "foundation/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FoundationFixture.h"

namespace {

class LogTest : public ::testing::Test {
protected:
    // The switch is static and outlives the fixture. Left on, it would break the check at the
    // start of SilentUnlessEnabled when that test runs later in the same process.
    void TearDown() override { Log::LOG_ENABLED = false; }
    ConsoleRecorder console;
};

TEST_F(LogTest, SilentUnlessEnabled) {
    EXPECT_FALSE(Log::LOG_ENABLED);
    Log::print("a", 1);
    Log::printc("a", 1);
    Log::printList(std::vector<int>{1, 2});
    EXPECT_TRUE(console.Messages().empty());
}

TEST_F(LogTest, LinesJoinTheArgumentsWithABlankEachInsideTheColourTag) {
    Log::LOG_ENABLED = true;
    const std::string name = "level";
    const char* missing = nullptr;
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    // A blank follows each argument, the last one too, hence the blank before the closing tag. A
    // null text counts as empty but keeps its blank, so 2.5 and the next word stand two blanks
    // apart. A list puts a comma after each item and counts as one argument, so an empty list
    // leaves a single blank.
    const std::vector<Case> cases = {
        {[&] { Log::printc("GameManager.StartGame", 3); }, "<color=#0C7325>GameManager.StartGame 3 </color>"},
        {[&] { Log::printc(name, 0.39f, true, false, 'x', -7L); },
         "<color=#0C7325>level 0.39 True False x -7 </color>"},
        {[&] { Log::printc(2.5, missing, "奖励"); }, "<color=#0C7325>2.5  奖励 </color>"},
        {[&] { Log::printc(); }, "<color=#0C7325></color>"},
        {[&] { Log::print("plain", 1); }, "plain 1 "},
        {[&] {
             Log::printList(std::vector<int>{1, 2, 3});
         },
         "<color=#0C7325>1,2,3, </color>"},
        {[&] { Log::printList({}); }, "<color=#0C7325> </color>"},
    };
    for (const auto& c : cases) c.call();
    const auto messages = console.Messages();
    // One message per call keeps the two lists in step, which the comparison by index below relies
    // on.
    ASSERT_EQ(messages.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(messages[i].text, cases[i].line);
        EXPECT_EQ(messages[i].type, engine::LogType::Log);
    }
}

}  // namespace
