/*
 * Runs real programs through the process starter and checks what comes back in the result and what
 * reaches the console. The fixture records console messages and restores the headless flag, which
 * decides whether the result's text is filled. The tests need the usual Unix tools, such as echo,
 * printf and sh.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/ProcessStarter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Console.h"

namespace {

using foundation::ProcessStarter;

// Collects what the starter writes to the console.
class ProcessStarterTest : public ::testing::Test {
protected:
    // The headless flag is global, so its value is kept here and put back in TearDown.
    void SetUp() override {
        wasHeadless = engine::Application::isHeadless();
        listener = engine::Console::Subscribe([this](const engine::LogMessage& m) { messages.push_back(m); });
    }
    void TearDown() override {
        engine::Console::Unsubscribe(listener);
        engine::Application::SetHeadless(wasHeadless);
    }
    bool wasHeadless = true;
    int listener = 0;
    std::vector<engine::LogMessage> messages;
};

TEST_F(ProcessStarterTest, EchoOutputIsCapturedLoggedAndInBatchModeGivenBack) {
    engine::Application::SetHeadless(true);
    const auto result = ProcessStarter::StartProcess("/bin/echo", {"hello", "world"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "hello world\n");
    EXPECT_EQ(result.text, "hello world\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, engine::LogType::Log);
    // Command line and output share a single log message.
    EXPECT_EQ(messages[0].text, "/bin/echo hello world\nhello world\n");
}

TEST_F(ProcessStarterTest, OutsideBatchModeNothingIsGivenBackAndTheCommandLineCanBeLeftOutOfTheLog) {
    engine::Application::SetHeadless(false);
    ProcessStarter::sLogCommands = false;
    const auto result = ProcessStarter::StartProcess("echo", {"quiet"});
    // Put back right after the call, so that a failing check below cannot leave the static switch
    // off for later tests.
    ProcessStarter::sLogCommands = true;
    EXPECT_EQ(result.output, "quiet\n");
    EXPECT_FALSE(result.text.has_value());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "quiet\n");
}

TEST_F(ProcessStarterTest, FailingExitCodeAndErrorOutputAreReported) {
    const auto result = ProcessStarter::StartProcess("sh", {"-c", "echo partial; echo broken >&2; exit 3"});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.output, "partial\n");
    EXPECT_EQ(result.error, "broken\n");
    // Output comes first as a plain message, then the error output as a warning without its final
    // line feed; result.error keeps that line feed.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].type, engine::LogType::Warning);
    EXPECT_EQ(messages[1].text, "broken");
}

TEST_F(ProcessStarterTest, ArgumentsArriveVerbatimWithoutAShell) {
    const std::string tricky = "two words; rm -rf ~ && $(id) `id` | > out.txt * 'q' \"d\" \\ $HOME";
    // The text is an argument to "%s" and not the format itself, so printf prints its backslash
    // and other signs unchanged.
    const auto result = ProcessStarter::StartProcess("printf", {"%s", tricky});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, tricky);
    // A shell would have created this file for the redirection.
    EXPECT_FALSE(std::filesystem::exists("out.txt"));
}

TEST_F(ProcessStarterTest, PlaceholdersAreReplacedInCommandAndArguments) {
    const auto result = ProcessStarter::StartProcess("${tool}", {"${greeting}, ${name}!", "${unknown}"}, false, 0,
                                                     {{"tool", "echo"}, {"greeting", "hi"}, {"name", "you"}});
    // The command is filled in too, and a name without a value stays in the text as written.
    EXPECT_EQ(result.output, "hi, you! ${unknown}\n");
}

TEST_F(ProcessStarterTest, BadCommandsAreErrors) {
    try {
        // A try block instead of EXPECT_THROW, because the message text is checked as well.
        ProcessStarter::StartProcess("echo hello", {});
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Command should be an application name without arguments.");
    }
    EXPECT_THROW(ProcessStarter::StartProcess("no-such-program-here", {}), std::system_error);
}

TEST_F(ProcessStarterTest, AShellOnlyWhenAskedFor) {
    // "exit" is a shell builtin, so getting 4 back shows that a shell ran the command.
    const auto result = ProcessStarter::StartProcess("exit", {"4"}, true, 1);
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_FALSE(result.text.has_value());
    try {
        // Without a shell a single quote passes through unchanged, as the verbatim test shows;
        // with one it is refused.
        ProcessStarter::StartProcess("echo", {"it's"}, true, 1);
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Single quote is not supported in full command: echo it's");
    }
}

}  // namespace
