// `lanesweep simulate` on a fresh folder: it finishes, what it reports each day is what
// the cash-out account recorded, and no row is paid past its day limit.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using nlohmann::json;
using testsupport::ReadText;
using testsupport::RunLanesweep;
using testsupport::WriteText;

TEST(SimulateCommandTest, AWeekOfPlayMatchesTheAccountAndKeepsTheDayLimits) {
    testsupport::TempFolder folder;
    const auto dir = folder.path() / "sim";
    std::filesystem::create_directories(dir);
    WriteText(dir / "settings.json", R"({"LANESWEEP_PRO_KEY": "p", "LANESWEEP_ACCESS_KEY": "a",
                                         "LANESWEEP_BONANZA_KEY": "k", "LANESWEEP_BONANZA_SECRET": "s"})");
    const auto out = folder.path() / "week.json";
    const auto run = RunLanesweep("simulate --days 7 --levels-per-day 5 --seed 3 --data-dir " + dir.string() +
                                  " --out " + out.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("7/7 days"), std::string::npos) << "the progress bar";
    EXPECT_NE(run.out.find("rows at limit"), std::string::npos) << "the table";

    const json document = json::parse(ReadText(out));
    const json& days = document["days"];
    ASSERT_EQ(days.size(), 7u);
    const json table = json::parse(ReadText(std::string(LANESWEEP_SOURCE_DIR) + "/data/JsonFile/HaulerReward.json"));
    std::map<int, int> dayLimit;
    for (const json& row : table) dayLimit[row["id"]] = row["day_limit"];

    std::map<int, int> reported;
    int levels = 0;
    double cash = 0;
    for (const json& day : days) {
        levels += day["levels_played"].get<int>();
        cash += day["cash_local"].get<double>();
        for (const auto& [id, count] : day["grants_by_row"].items()) {
            EXPECT_LE(count.get<int>(), dayLimit.at(std::stoi(id))) << "row " << id << " on day " << day["day"];
            reported[std::stoi(id)] += count.get<int>();
        }
    }
    // Some days end early while the lucky-draw scene has no way back yet.
    EXPECT_GT(levels, 0) << "the bot played";
    const json account = json::parse(RunLanesweep("host account --data-dir " + (dir / "seed-3" / "data").string()).out);
    std::map<int, int> credited;
    for (const json& entry : account["history"]) {
        if (entry["ok"] && (entry["type"] == "cash" || entry["type"] == "coin")) ++credited[entry["event"]];
    }
    EXPECT_FALSE(credited.empty()) << "the economy paid something in a week";
    EXPECT_EQ(reported, credited);
    EXPECT_NEAR(days.back()["balance_cash"].get<double>(), account["cash"].get<double>(), 1e-9);
    EXPECT_NEAR(cash, account["cash"].get<double>(), 1e-6);

    const auto csv = folder.path() / "week.csv";
    const auto again = RunLanesweep("simulate --days 1 --levels-per-day 1 --data-dir " +
                                    (folder.path() / "b").string() + " --out " + csv.string());
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(ReadText(csv).substr(0, 40), "seed,day,levels_played,levels_won,grants");
    EXPECT_EQ(RunLanesweep("simulate --days 0 --levels-per-day 1").exitCode, 2);
}

}  // namespace

// A money user's day: the start line takes the bot into the lucky-draw scene, where it
// scratches the three free cards; the day's row counts its lucky-draw plays and grants,
// apart from the treasure items whose row ids they share.
TEST(SimulateCommandTest, AMoneyUsersDayReportsItsLuckyDrawPlaysAndGrants) {
    testsupport::TempFolder folder;
    const auto dir = folder.path() / "sim";
    std::filesystem::create_directories(dir);
    WriteText(dir / "settings.json", R"({"LANESWEEP_PRO_KEY": "p", "LANESWEEP_ACCESS_KEY": "a",
                                         "LANESWEEP_BONANZA_KEY": "k", "LANESWEEP_BONANZA_SECRET": "s"})");
    WriteText(folder.path() / "host.json", R"({"buy": {"user_type": 3}, "bonanza": {"ready_after_seconds": 0.5}})");
    const auto out = folder.path() / "day.json";
    const auto run =
        RunLanesweep("simulate --days 1 --levels-per-day 2 --data-dir " + dir.string() + " --host-config " +
                     (folder.path() / "host.json").string() + " --out " + out.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json day = json::parse(ReadText(out))["days"].at(0);
    EXPECT_EQ(day["ld_scratch_plays"], 3);
    // Every play pays one row.
    EXPECT_EQ(day["grants_lucky_draw"].get<int>(),
              day["ld_slot_plays"].get<int>() + day["ld_wheel_plays"].get<int>() + day["ld_scratch_plays"].get<int>());
    int scratchRows = 0;
    for (const auto& [id, count] : day["grants_by_row"].items()) {
        if (std::stoi(id) >= 86 && std::stoi(id) <= 101) scratchRows += count.get<int>();
    }
    EXPECT_GE(scratchRows, 3);
}

// Without --data-dir the days go to a new folder of the user's own: a link planted
// in advance at a name the simulator could be expected to use is never followed.
TEST(SimulateCommandTest, TheDefaultFolderIsNewAndTheUsersAlone) {
    testsupport::TempFolder folder;
    const auto planted = folder.path() / "lanesweep-simulate-4";
    const auto victim = folder.path() / "victim";
    std::filesystem::create_symlink(victim, planted);
    const auto run = RunLanesweep("simulate --days 1 --levels-per-day 1 --seed 4", "TMPDIR=" + folder.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(victim));
    std::vector<std::filesystem::path> made;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (entry.path().filename().string().rfind("lanesweep-simulate-4-", 0) == 0) made.push_back(entry.path());
    }
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(std::filesystem::status(made[0]).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_NE(run.err.find(made[0].string()), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::exists(made[0] / "seed-4" / "data" / "store.sqlite"));
}
