/*
 * Checks how a list of command-line words becomes a LaunchOptions value, without starting the
 * game. ParseLaunchOptions either returns the filled options, with a command and its arguments if
 * the words name one, or throws an OptionError whose text tells the user which word was at fault.
 * The tests go from a full valid line, through the commands, to a table of bad lines.
 */
#include <gtest/gtest.h>

#include "app/LaunchOptions.h"

using app::LaunchOptions;
using app::ParseLaunchOptions;

TEST(LaunchOptionsTest, ReadsEveryOption) {
    // The values given here differ from defaults where a test pins one: --msaa 2 against the 4 of
    // an empty command line, checked last.
    const LaunchOptions options = ParseLaunchOptions({"--headless", "--frames", "600", "--seconds", "2.5", "--seed",
                                                      "7", "--data-dir", "/tmp/x", "--report", "json", "--levels", "10",
                                                      "--size", "720x1280", "--autoplay", "--log", "--msaa", "2"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 600);
    EXPECT_DOUBLE_EQ(*options.seconds, 2.5);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.dataDir, "/tmp/x");
    EXPECT_TRUE(options.reportJson);
    EXPECT_EQ(options.levels, 10);
    // "720x1280" is width first, then height.
    EXPECT_EQ(options.windowWidth, 720);
    EXPECT_EQ(options.windowHeight, 1280);
    EXPECT_TRUE(options.autoplay);
    EXPECT_TRUE(options.log);
    EXPECT_EQ(options.msaa, 2);
    EXPECT_EQ(ParseLaunchOptions({}).msaa, 4);
}

TEST(LaunchOptionsTest, Commands) {
    EXPECT_EQ(ParseLaunchOptions({"store", "dump", "--data-dir", "d"}).command, LaunchOptions::Command::StoreDump);
    const LaunchOptions get = ParseLaunchOptions({"store", "get", "level"});
    EXPECT_EQ(get.command, LaunchOptions::Command::StoreGet);
    // The words that pick the command are used up; only what follows them is kept as its
    // arguments.
    EXPECT_EQ(get.commandArgs, std::vector<std::string>{"level"});
    const LaunchOptions check = ParseLaunchOptions({"check-tables", "data/JsonFile"});
    EXPECT_EQ(check.command, LaunchOptions::Command::CheckTables);
    EXPECT_EQ(check.commandArgs, std::vector<std::string>{"data/JsonFile"});
}

TEST(LaunchOptionsTest, BadInputNamesTheOption) {
    // Each case pairs a command line with a text the error must contain. That text is the word the
    // user has to mend, which need not be one they typed: --png-every alone names the missing
    // --png-dir, and "store get" names KEY.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--frames"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seed", "-3"}, "--seed"},
        {{"--report", "xml"}, "--report"},
        {{"--size", "big"}, "--size"},
        {{"--msaa", "17"}, "--msaa"},
        {{"--png-every", "5"}, "--png-dir"},
        {{"store"}, "store"},
        {{"store", "get"}, "KEY"},
        // Forms a number reader would take that a user did not mean.
        {{"--seconds", "0x10"}, "--seconds"},
        {{"--seconds", " 5"}, "--seconds"},
        {{"--seconds", ""}, "--seconds"},
        {{"--now", ""}, "--now: empty"},
        {{"--host-config", ""}, "--host-config: empty"},
        // Options a command would otherwise ignore.
        {{"store", "dump", "--headless"}, "\"--headless\" does not apply to store commands"},
        {{"store", "get", "level", "--seed", "3"}, "\"--seed\" does not apply"},
        {{"check-tables", "data", "--data-dir", "d"}, "\"--data-dir\" does not apply to check-tables"},
        {{"check-tables", "--frames", "3"}, "\"--frames\" does not apply"},
    };
    for (const auto& [args, named] : cases) {
        try {
            ParseLaunchOptions(args);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test through GoogleTest.
            ADD_FAILURE() << "accepted " << args.front();
        } catch (const app::OptionError& error) {
            // Looks for a part of the message, so the wording around the option may change freely.
            EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
        }
    }
}
