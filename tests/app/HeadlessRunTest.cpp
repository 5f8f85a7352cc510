// Runs the real game executable headless, as a tester would from a shell.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

namespace {

struct Output {
    int exitCode = 0;
    std::string text;
};

Output RunGame(const std::string& arguments) {
    const std::string command = std::string(LANESWEEP_BIN_DIR) + "/lanesweep " + arguments + " 2>/dev/null";
    Output output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.text.append(buffer, read);
    const int status = pclose(pipe);
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

TEST(HeadlessRunTest, ReportsFramesAndGameSecondsAsJson) {
    testsupport::TempFolder data;
    const Output run = RunGame("--headless --frames 600 --report json --data-dir " + data.path().string());
    ASSERT_EQ(run.exitCode, 0);
    const auto report = nlohmann::json::parse(run.text);
    EXPECT_EQ(report["frames"], 600);
    EXPECT_DOUBLE_EQ(report["game_seconds"].get<double>(), 10.0);
    EXPECT_EQ(report["scene"], "Game");
    EXPECT_EQ(report["seed"], 1);
    EXPECT_TRUE(report.contains("wall_seconds"));

    const Output dump = RunGame("store dump --data-dir " + data.path().string());
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_TRUE(nlohmann::json::parse(dump.text).is_object());
    EXPECT_EQ(RunGame("store get no_such_key --data-dir " + data.path().string()).exitCode, 1);
}

TEST(HeadlessRunTest, BadOptionExitsWithTwo) {
    EXPECT_EQ(RunGame("--frames banana").exitCode, 2);
}

}  // namespace

namespace {

TEST(CheckTablesCommandTest, ShippedTablesAreOkAndABrokenCopyIsNamed) {
    const Output shipped = RunGame("check-tables " + std::string(LANESWEEP_SOURCE_DIR) + "/data/JsonFile");
    EXPECT_EQ(shipped.exitCode, 0);
    EXPECT_EQ(shipped.text, "tables ok\n");

    testsupport::TempFolder broken;
    std::filesystem::copy(std::string(LANESWEEP_SOURCE_DIR) + "/data/JsonFile", broken.path());
    std::ofstream(broken.path() / "Money.json") << "{\"not\": \"an array\"}";
    const Output checked = RunGame("check-tables " + broken.path().string());
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_NE(checked.text.find("Money"), std::string::npos) << checked.text;
}

}  // namespace
