/*
 * Configures the recommend dialog as the start-up does and checks what the host keeps, hears and
 * records. When a start comes from the dialog, the entry handler raises a stored counter and sends
 * it as a statistic. The last test repeats whole starts over one data folder, so the count has to
 * survive in the store on disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "host/CompanySDKInterfaces.h"
#include "host/GlobalConfig.h"
#include "host/OZOProcessDaemonInterfaces.h"
#include "host/OZORecommenDialog.h"
#include "host/OZORecommenDialogInterfaces.h"
#include "platform/engine/KeyValueStore.h"
#include "support/HostFixture.h"

namespace {

// The start-up's configuration of the dialog, with its entry handler: count the entry
// and report it as "fishing_push".
void ConfigureLikeStartUp() {
    // Set before the first frame, so an entry at second 0 finds it. The engine is looked up when
    // the handler runs, because each start has its own engine and store.
    OZORecommenDialog::Instance().OnEnterGameByRecommenDialog = [] {
        engine::KeyValueStore& store = engine::Engine::Current().store();
        const int count = store.GetInt("game_recommand", 0) + 1;
        store.SetInt("game_recommand", count);
        CompanySDKInterfaces::Statistics::Upload103Statistics(1962, "fishing_push", std::to_string(count), "", "");
    };
    OZORecommenDialogInterfaces::EnableLog(false);
    OZORecommenDialogInterfaces::Set103ProtocolFunID(std::to_string(GlobalConfig::ID_103));
    // Both intervals are in minutes: 1440 is one day and 2880 is two.
    OZORecommenDialogInterfaces::SetRecommenDialogShowIntervalTime1(1440);
    OZORecommenDialogInterfaces::SetRecommenDialogShowIntervalTime2(2880);
    OZOProcessDaemonInterfaces::SetFunction("FunctionKeyRecommenDialog", true);
}

class OZORecommenDialogTest : public hosttest::HostFixture {};

TEST_F(OZORecommenDialogTest, TheHostKeepsTheSettingsAndHearsResumesAndHeartbeats) {
    hostapp::HostApp& app = StartHost();
    ConfigureLikeStartUp();
    EXPECT_FALSE(app.recommendDialog().logEnabled());
    EXPECT_EQ(app.recommendDialog().protocol103FunId(), "2154");
    EXPECT_EQ(app.recommendDialog().showIntervalMinutes1(), 1440);
    EXPECT_EQ(app.recommendDialog().showIntervalMinutes2(), 2880);
    EXPECT_TRUE(app.processDaemon().IsEnabled("FunctionKeyRecommenDialog"));

    StepFrames(1);  // the component starts
    EXPECT_EQ(app.recommendDialog().resumeCount(), 1);
    EXPECT_EQ(app.recommendDialog().heartbeatCount(), 1);
    StepSeconds(25);
    EXPECT_EQ(app.recommendDialog().heartbeatCount(), 3);  // at start, 10 s and 20 s
    engine.SendApplicationFocus(false);
    // Only regaining focus counts as a resume: one from the start plus this one makes 2.
    engine.SendApplicationFocus(true);
    EXPECT_EQ(app.recommendDialog().resumeCount(), 2);
    EXPECT_TRUE(StatisticLines("upload103Statistics").empty());  // this start did not come from the dialog
}

// Each start is a new process: a new engine over the same data folder.
TEST(OZORecommenDialogStartsTest, EntriesOverTheInstallsLifeAreCountedOneTwoThree) {
    testsupport::TempFolder data;
    engine::Application::SetPersistentDataPath(data.path());
    // The second start does not come from the dialog and must leave the counter alone, so four
    // starts give 1, 2, 3.
    for (bool entered : {true, false, true, true}) {
        engine::Engine engine;
        // Every engine opens the same prefs.db, which carries the counter from one start to the
        // next.
        engine.SetStore(std::make_unique<engine::KeyValueStore>(data.path() / "prefs.db"));
        hostapp::HostAppDef def;
        if (entered) def.config.recommend.enterAtSeconds = {0};
        hostapp::HostApp host(engine, def);
        ConfigureLikeStartUp();
        for (int i = 0; i < 3; ++i) engine.Step();
    }
    // Read once after all starts, so it also shows that a new host adds to the file instead of
    // replacing it.
    std::ifstream in(data.path() / "host" / "statistics.jsonl");
    std::vector<std::string> counts;
    for (std::string line; std::getline(in, line);) {
        const auto record = nlohmann::json::parse(line);
        EXPECT_EQ(record["args"][1], "fishing_push");
        counts.push_back(record["args"][2]);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"1", "2", "3"}));
}

}  // namespace
