// The treasure grid end to end through the game executable: a money user of an older
// install, with the SDK secrets set, lets the bot play; it collects three keys, opens
// the grid at a start line and taps its boxes, and the cash-out account's history lists
// the grid's grants.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/StoreFile.h"
#include "platform/engine/KeyValueStore.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using nlohmann::json;
using testsupport::ReadText;
using testsupport::RunLanesweep;
using testsupport::WriteText;

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

bool IsGridRow(int id) { return id >= 1 && id <= 20 && id != 13 && id != 14; }

TEST(TreasureGridAutoplayTest, TheBotCollectsThreeKeysOpensTheGridAndTheAccountListsItsGrants) {
    testsupport::TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directories(data);
    WriteText(data / "settings.json",
              R"({"LANESWEEP_PRO_KEY": "p", "LANESWEEP_ACCESS_KEY": "a", "LANESWEEP_BONANZA_KEY": "k",
                  "LANESWEEP_BONANZA_SECRET": "s"})");
    const std::string host = (folder.path() / "host.json").string();
    WriteText(host, R"({"buy": {"user_type": 3}, "bonanza": {"ready_after_seconds": 0.5}})");
    // Keys lie on the road of installs older than the version switch.
    engine::KeyValueStore(app::StoreFileIn(data)).SetInt("game_version", 1);

    const auto played = RunLanesweep("--headless --autoplay --levels 6 --report json --host-config " + host +
                                     " --data-dir " + data.string());
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(json::parse(played.out)["levels_won"], 6);

    const json account = json::parse(RunLanesweep("host account --data-dir " + data.string()).out);
    int gridGrants = 0;
    for (const json& entry : account["history"]) {
        gridGrants += entry["ok"] == true && IsGridRow(entry["event"].get<int>()) ? 1 : 0;
    }
    // Three boxes for the keys, three more when the advert for keys was watched.
    EXPECT_TRUE(gridGrants == 3 || gridGrants == 6) << account.dump();
    // One grid was shown; the keys picked up after it start the next three.
    EXPECT_EQ(Count(ReadText(data / "host" / "statistics.jsonl"), "\"hauler_box_show\""), 1);
    EXPECT_LT(std::stoi(RunLanesweep("store get key_item_amount --data-dir " + data.string()).out), 3);
}

}  // namespace
