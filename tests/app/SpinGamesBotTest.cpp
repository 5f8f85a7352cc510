// A money user's bot run that the first start line takes to the lucky-draw scene: the
// bot plays the day's slot machine and prize wheel plays (the video ones only when
// adverts fill), then the scratch cards, goes home and wins its levels; the cash-out
// account lists every win.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/ProgramRun.h"

namespace {

constexpr const char* kSecrets =
    "LANESWEEP_PRO_KEY=PK24PRODUCTKEYVALUE00001 LANESWEEP_ACCESS_KEY=AK32ACCESSKEYVALUE00000000000001 "
    "LANESWEEP_BONANZA_KEY=BK25BONANZAKEYVALUE000001 LANESWEEP_BONANZA_SECRET=BS32BONANZASECRETVALUE0000000001 ";

TEST(SpinGamesBotTest, TheBotPlaysTheDaysSlotAndWheelPlaysThenGoesHome) {
    struct Case {
        const char* name;
        const char* ads;
        int plays;  // per game
    };
    for (const Case& c :
         {Case{"adverts fill: every play", R"({})", 10},
          Case{"no videos: the free plays before the first video one", R"({"rewarded": {"fill_rate": 0}})", 2}}) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        std::ofstream(folder.path() / "host.json")
            << R"({"buy": {"user_type": 3}, "bonanza": {"ready_after_seconds": 0.5}, "ads": )" << c.ads << "}";
        const std::string data = (folder.path() / "data").string();
        const auto run = testsupport::RunCommandLine(
            std::string(kSecrets) + testsupport::GameBinary() + " --headless --autoplay --levels 2 --host-config '" +
            (folder.path() / "host.json").string() + "' --data-dir '" + data + "' 2>/dev/null");
        ASSERT_EQ(run.exitCode, 0) << run.text;
        EXPECT_NE(run.text.find("levels won 2"), std::string::npos) << run.text;
        const size_t there = run.text.find("scene changed: LuckyDrawScene");
        ASSERT_NE(there, std::string::npos);
        EXPECT_NE(run.text.find("scene changed: Game", there), std::string::npos);

        const auto account =
            testsupport::RunCommandLine(testsupport::GameBinary() + " host account --data-dir '" + data + "'");
        ASSERT_EQ(account.exitCode, 0) << account.text;
        int slot = 0, wheel = 0;
        const nlohmann::json held = nlohmann::json::parse(account.text);
        for (const auto& entry : held["history"]) {
            if (!entry["ok"].get<bool>()) continue;
            const int id = entry["event"].get<int>();
            slot += id >= 61 && id <= 72 ? 1 : 0;
            wheel += id >= 73 && id <= 85 ? 1 : 0;
        }
        // Row 101 may stand in for either game's rows; on a first day it is not needed.
        EXPECT_EQ(slot, c.plays);
        EXPECT_EQ(wheel, c.plays);
    }
}

}  // namespace
