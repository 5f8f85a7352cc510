// A sweep as a Slurm job array on a cluster started on this machine (one node, or three
// in network namespaces of their own) gives the same summary as the same sweep run
// locally.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/EngineFixture.h"
#include "support/ProgramRun.h"

namespace {

using testsupport::RunCommandLine;

// Exit status that stands for a machine without Slurm; the test is then skipped, not failed.
constexpr int kSlurmMissing = 77;

// Parsing throws on an absent, empty or malformed file, so a summary that was never written fails
// the test.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

TEST(SweepSlurmTest, AFourShardArrayMatchesALocalSweep) {
    testsupport::TempFolder folder;
    const std::string source = LANESWEEP_SOURCE_DIR;
    const std::string sweep = "--seeds 1-4 --levels 2 --autoplay-skill 0,1";
    const auto cluster = RunCommandLine("LANESWEEP='" + testsupport::GameBinary() + "' '" + source +
                                        "/tests/scripts/slurm-one-node' '" + source + "/scripts/sweep-slurm' --out '" +
                                        (folder.path() / "cluster").string() + "' --shards 4 " + sweep + " 2>&1");
    if (cluster.exitCode == kSlurmMissing) GTEST_SKIP() << cluster.text;
    ASSERT_EQ(cluster.exitCode, 0) << cluster.text;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "cluster" / "report.html"));
    for (int shard = 1; shard <= 4; ++shard) {
        EXPECT_TRUE(
            std::filesystem::exists(folder.path() / "cluster" / ("shard-" + std::to_string(shard)) / "runs.jsonl"));
    }

    const auto local = RunCommandLine(testsupport::GameBinary() + " sweep " + sweep + " --out '" +
                                      (folder.path() / "local").string() + "' 2>&1");
    ASSERT_EQ(local.exitCode, 0) << local.text;
    EXPECT_EQ(ReadJson(folder.path() / "cluster" / "summary.json"), ReadJson(folder.path() / "local" / "summary.json"));
}

// The same on three compute nodes, each in a network namespace of its own: a 6-shard
// array runs on every node (each shard's job notes the node it ran on), and the merged
// summary is a local sweep's.
TEST(SweepSlurmTest, ASixShardArrayOnThreeNodesMatchesALocalSweep) {
    testsupport::TempFolder folder;
    const std::string source = LANESWEEP_SOURCE_DIR;
    const std::string sweep = "--seeds 1-6 --levels 2 --autoplay-skill 0,1";
    const auto cluster = RunCommandLine(
        "LANESWEEP='" + testsupport::GameBinary() + "' '" + source + "/tests/scripts/slurm-three-nodes' '" + source +
        "/scripts/sweep-slurm' --out '" + (folder.path() / "cluster").string() + "' --shards 6 " + sweep + " 2>&1");
    if (cluster.exitCode == kSlurmMissing) GTEST_SKIP() << cluster.text;
    ASSERT_EQ(cluster.exitCode, 0) << cluster.text;
    std::set<std::string> nodes;
    for (int shard = 1; shard <= 6; ++shard) {
        const std::filesystem::path base = folder.path() / "cluster";
        EXPECT_TRUE(std::filesystem::exists(base / ("shard-" + std::to_string(shard)) / "runs.jsonl")) << shard;
        std::ifstream node(base / "slurm" / ("shard-" + std::to_string(shard) + ".node"));
        std::string name;
        std::getline(node, name);
        nodes.insert(name);
    }
    EXPECT_EQ(nodes, (std::set<std::string>{"node1", "node2", "node3"})) << cluster.text;

    const auto local = RunCommandLine(testsupport::GameBinary() + " sweep " + sweep + " --out '" +
                                      (folder.path() / "local").string() + "' 2>&1");
    ASSERT_EQ(local.exitCode, 0) << local.text;
    EXPECT_EQ(ReadJson(folder.path() / "cluster" / "summary.json"), ReadJson(folder.path() / "local" / "summary.json"));
}

}  // namespace
