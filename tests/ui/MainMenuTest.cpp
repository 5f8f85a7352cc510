// The main menu through the real game scene: which entrances a player sees, and each
// entrance opening its panel and the way back.
#include <map>
#include <string>

#include "economy/KeyUICtrl.h"
#include "economy/TiliCtrl.h"
#include "gameplay/GameplayFixture.h"
#include "platform/adsplugin/AdsOverlay.h"
#include "platform/engine/Button.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "scenes/GameCanvas.h"
#include "scenes/MenuPanels.h"
#include "ui/MainMenu.h"

namespace {

class MainMenuTest : public GameplayTest {
protected:
    bool Visible(const std::string& name) {
        engine::GameObject* object = engine.Find(name);
        return object && object->activeInHierarchy();
    }
    const std::string& TextOf(const std::string& name) { return engine.Find(name)->GetComponent<engine::Text>()->text; }
};

struct VisibilityCase {
    bool money;
    int plan;
    int version;
    std::map<std::string, bool> shown;
};

TEST_F(MainMenuTest, EntrancesFollowTheMoneyFlagThePlanAndTheInstallVersion) {
    // The piggy bank is masked in this build: its entrances never show, the rules
    // entrances stand in for the help button.
    const std::vector<VisibilityCase> cases = {
        {false,
         GameMain::kPlanA,
         6,
         {{"Piggy Button", false},
          {"Cash Out Button", false},
          {"Lucky Draw Button", false},
          {"Help Button", false},
          {"Help Button 2", false},
          {"Key Display", false},
          {"Tili Bar", true},
          {"Skin Button", true}}},
        {true,
         GameMain::kPlanA,
         6,
         {{"Piggy Button 2", false},
          {"Cash Out Button", true},
          {"Cash Out Button 2", true},
          {"Lucky Draw Button", true},
          {"Lucky Draw Button 2", true},
          {"Help Button", false},
          {"Help Button 2", true},
          {"Help Button 3", true},
          {"Tili Bar", true}}},
        {true, GameMain::kPlanA, 1, {{"Lucky Draw Button", false}, {"Cash Out Button", true}, {"Tili Bar", false}}},
        {true, GameMain::kPlanB, 1, {{"Lucky Draw Button", false}, {"Tili Bar", false}}},
        {false, GameMain::kPlanB, 1, {{"Cash Out Button 2", false}, {"Help Button 3", false}, {"Tili Bar", false}}},
    };
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE("money " + std::to_string(c.money) + " plan " + std::to_string(c.plan) + " version " +
                     std::to_string(c.version));
        GameMain::IsMoneyUser = c.money;
        engine::Prefs::SetInt(GameMain::kABPlanKey, c.plan);
        engine::Prefs::SetInt("game_version", c.version);
        LoadGame();
        for (const auto& [name, shown] : c.shown) EXPECT_EQ(Visible(name), shown) << name;
        // The key display is for older installs of plan A.
        const bool keys = c.money && c.plan == GameMain::kPlanA && c.version <= 4;
        EXPECT_EQ(game().keyUICtrl->gameObject().activeSelf(), keys);
    }
}

TEST_F(MainMenuTest, TheFlagTurningLaterReLaysTheMenu) {
    LoadGame();
    EXPECT_FALSE(Visible("Cash Out Button"));
    GameMain::IsMoneyUser = true;
    engine.Find(scenes::kMenuPanelName)->GetComponent<MainMenu>()->UpdateUser();
    EXPECT_TRUE(Visible("Cash Out Button"));
}

TEST_F(MainMenuTest, EachEntranceOpensItsPanelAndItsControlLeadsBack) {
    GameMain::IsMoneyUser = true;
    LoadGame();
    const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> entrances = {
        {scenes::kSettingButtonName, {scenes::kSettingPanelName, "Setting Close Button"}},
        {scenes::kSkinButtonName, {scenes::kSkinPanelName, "Skin Close Button"}},
        {"Skin Button 2", {scenes::kSkinPanelName, "Skin Close Button"}},
        {"Help Button 2", {scenes::kHelpPanelName, scenes::kHelpCloseButtonName}},
        {"Help Button 3", {scenes::kHelpPanelName, scenes::kHelpCloseButtonName}},
    };
    for (const auto& [entrance, panelAndBack] : entrances) {
        SCOPED_TRACE(entrance);
        Tap(entrance);
        EXPECT_TRUE(Visible(panelAndBack.first));
        Tap(panelAndBack.second);
        EXPECT_FALSE(Visible(panelAndBack.first));
    }
    // Play still starts with a drag once the panels are closed.
    DriveOn();
    EXPECT_TRUE(game().IsStartGame());
}

TEST_F(MainMenuTest, AMoneyUsersFirstMenuOpensTheHelpOnce) {
    GameMain::IsMoneyUser = true;
    engine::Prefs::SetInt(MainMenu::kNewbieShowKey, 1);
    LoadGame();
    EXPECT_TRUE(Visible(scenes::kHelpPanelName));
    EXPECT_EQ(engine::Prefs::GetInt(MainMenu::kNewbieShowKey, 1), 0);
    // The help panel keeps the drag from the road until it is closed.
    DriveOn();
    EXPECT_FALSE(game().IsStartGame());
    EXPECT_TRUE(Visible(scenes::kHelpPanelName));
    Tap(scenes::kHelpCloseButtonName);
    DriveOn();
    EXPECT_TRUE(game().IsStartGame());
}

TEST_F(MainMenuTest, TheSpentRowsWarningShowsOnceAProcessToAMoneyUser) {
    engine::Prefs::SetInt("game_version", 6);
    LoadGame();
    EXPECT_FALSE(Visible("Warning")) << "rows are left on a fresh install";
    // Every treasure row spent: an ordinary player is not told, a money user once.
    PropCtrl::s_ActiveRewardPool.clear();
    const std::vector<std::pair<bool, bool>> loads = {{false, false}, {true, true}, {true, false}};
    for (const auto& [money, warned] : loads) {
        GameMain::IsMoneyUser = money;
        engine.LoadScene(scenes::kGameScene);
        StepFrames(2);
        EXPECT_EQ(Visible("Warning"), warned) << "money " << money;
        if (!warned) continue;
        Tap("Warning Close Button");
        EXPECT_FALSE(Visible("Warning"));
    }
}

TEST_F(MainMenuTest, NoControlLiesInTheStripWhereTheFingerDrags) {
    // Play starts and steers with a finger pressed on this strip and moved sideways; a
    // control there, on the menu or on a panel opened over the road, would take a drag
    // that only happens to begin and end on it as a tap.
    constexpr float kStripHalfHeight = 60;
    GameMain::IsMoneyUser = true;
    LoadGame();
    game().ShowStartButton();  // the start line's controls too
    std::vector<std::string> inStrip;
    for (const auto* button : engine.Find(scenes::kCanvasName)->GetComponentsInChildren<engine::Button>(true)) {
        const engine::Rect area = button->gameObject().GetComponent<engine::RectTransform>()->worldRect();
        if (area.yMin() < kRest.y + kStripHalfHeight && area.yMax() > kRest.y - kStripHalfHeight) {
            inStrip.push_back(button->gameObject().name);
        }
    }
    EXPECT_TRUE(inStrip.empty()) << ::testing::PrintToString(inStrip);
}

TEST_F(MainMenuTest, NoEntranceOrCaptionLiesUnderTheBanner) {
    // The menu shows the banner advert along the screen's bottom edge.
    GameMain::IsMoneyUser = true;
    LoadGame();
    std::vector<std::string> covered;
    engine::GameObject* content = engine.Find(scenes::kMenuContentName);
    ASSERT_NE(content, nullptr);
    for (const auto* rect : content->GetComponentsInChildren<engine::RectTransform>(true)) {
        const bool shown =
            rect->gameObject().GetComponent<engine::Button>() || rect->gameObject().GetComponent<engine::Text>();
        if (shown && rect->worldRect().yMin() < adsplugin::AdsOverlay::kBannerHeight)
            covered.push_back(rect->gameObject().name);
    }
    EXPECT_TRUE(covered.empty()) << ::testing::PrintToString(covered);
}

TEST_F(MainMenuTest, TheLuckyDrawEntranceCountsAndOpensTheLuckyDrawScene) {
    GameMain::IsMoneyUser = true;
    LoadGame();
    Tap("Lucky Draw Button");
    StepFrames(1);
    EXPECT_EQ(engine.activeSceneName(), scenes::kLuckyDrawScene);
    EXPECT_EQ(LuckyDrawMenu::sDeafultPage, 0);
    EXPECT_EQ(Statistics("lhj_show").size(), 1u);
}

}  // namespace
