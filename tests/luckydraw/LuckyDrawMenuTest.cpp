// The lucky-draw scene's menu: the page it opens, the tabs, and the way home, in the
// scene itself and in a money user's bot run that the start line takes there.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "economy/LDDataCtrl.h"
#include "luckydraw/GGKPanel.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/SlotMachine.h"
#include "luckydraw/SpinWheel.h"
#include "platform/engine/Button.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/KeyValueStore.h"
#include "scenes/LuckyDrawScene.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"
#include "support/ProgramRun.h"

namespace {

class LuckyDrawMenuTest : public testsupport::EngineTest {
protected:
    LuckyDrawMenuTest() {
        engine.SetStore(std::make_unique<engine::KeyValueStore>(data.path() / "store.sqlite"));
        engine.RegisterScene(scenes::kGameScene, scenes::kGameSceneIndex, [](engine::Engine&) {});
        engine.RegisterScene(scenes::kLuckyDrawScene, scenes::kLuckyDrawSceneIndex, scenes::BuildLuckyDrawScene);
    }
    // These statics outlive the engine of one test; left as they are, a chosen page or a stored
    // time would leak into the next test.
    ~LuckyDrawMenuTest() override {
        LuckyDrawMenu::sDeafultPage = -1;
        LuckyDrawMenu::sFirstShow = -1;
        LuckyDrawMenu::lastShowTime = 0;
        LDDataCtrl::ResetStatics();
    }

    // The page must be set before the load, because the menu is built during it. The reference
    // holds only until the next scene load.
    LuckyDrawMenu& Open(int page) {
        LuckyDrawMenu::sDeafultPage = page;
        engine.LoadSceneNow(scenes::kLuckyDrawScene);
        StepFrames(1);
        return *LuckyDrawMenu::sInstance;
    }

    // A null page counts as not shown.
    static bool Shown(const engine::Component* page) { return page && page->gameObject().activeInHierarchy(); }
};

TEST_F(LuckyDrawMenuTest, OpensTheAskedPageAndTheTabsSwitchPages) {
    struct Case {
        int page;
        int shown;
    };
    // Page -1 asks for no particular page and is expected to show page 2. Checking all three
    // panels proves that the other two are hidden.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{-1, 2}}) {
        LuckyDrawMenu& menu = Open(c.page);
        EXPECT_EQ(menu.selPartIndex, c.shown) << "page " << c.page;
        EXPECT_EQ(Shown(menu.lhjGamePanel.get()), c.shown == 0);
        EXPECT_EQ(Shown(menu.zzpGamePanel.get()), c.shown == 1);
        EXPECT_EQ(Shown(menu.ggkGamePanel.get()), c.shown == 2);
    }
    LuckyDrawMenu& menu = Open(-1);
    menu.zzpBtn->onClick.Invoke();
    EXPECT_TRUE(Shown(menu.zzpGamePanel.get()));
    EXPECT_FALSE(Shown(menu.ggkGamePanel.get()));
    EXPECT_EQ(LuckyDrawMenu::sFirstShow, 1);
}

TEST_F(LuckyDrawMenuTest, HomeGoesBackToTheGameAndStartsTheFiveMinutes) {
    // The clock follows frame time, so stepping frames moves it and no real waiting is needed.
    engine::DeviceClock::StartAt(engine::DateTime::FromParts(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Local),
                                 [this] { return engine.frameTime(); });
    LuckyDrawMenu& menu = Open(0);
    EXPECT_FALSE(LuckyDrawMenu::IsTimeValid());
    menu.homeBtn->onClick.Invoke();
    StepFrames(1);
    EXPECT_EQ(engine.activeSceneName(), scenes::kGameScene);
    // The limit is 300 seconds: 299 stays under it, and 3 more pass it.
    StepSeconds(299);
    EXPECT_FALSE(LuckyDrawMenu::IsTimeValid());
    StepSeconds(3);
    EXPECT_TRUE(LuckyDrawMenu::IsTimeValid());
    // The clock function captures this fixture, so it must not outlive the test.
    engine::DeviceClock::UseSystemClock();
}

// A money user on a new install: the first start line opens the lucky-draw scene by
// itself; the bot goes home and the run plays on to its end.
TEST(LuckyDrawSceneRunTest, ABotRunOfAMoneyUserComesBackFromTheLuckyDrawScene) {
    testsupport::TempFolder folder;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program starts.
    std::ofstream(folder.path() / "host.json")
        << R"({"buy": {"user_type": 3}, "bonanza": {"ready_after_seconds": 0.5}})";
    const auto run = testsupport::RunCommandLine(
        "LANESWEEP_PRO_KEY=PK24PRODUCTKEYVALUE00001 LANESWEEP_ACCESS_KEY=AK32ACCESSKEYVALUE00000000000001 "
        "LANESWEEP_BONANZA_KEY=BK25BONANZAKEYVALUE000001 LANESWEEP_BONANZA_SECRET=BS32BONANZASECRETVALUE0000000001 " +
        testsupport::GameBinary() + " --headless --autoplay --levels 2 --host-config '" +
        (folder.path() / "host.json").string() + "' --data-dir '" + (folder.path() / "data").string() +
        "' 2>/dev/null");
    EXPECT_EQ(run.exitCode, 0) << run.text;
    const size_t there = run.text.find("scene changed: LuckyDrawScene");
    ASSERT_NE(there, std::string::npos) << run.text;
    // Searching from the lucky-draw line onwards keeps an earlier change to the game scene from
    // passing as the return.
    EXPECT_NE(run.text.find("scene changed: Game", there), std::string::npos) << run.text;
    EXPECT_NE(run.text.find("levels won 2"), std::string::npos) << run.text;
}

}  // namespace
