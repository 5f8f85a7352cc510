// The menu's panels through the real game scene: skins chosen and unlocked, the sound
// and music switches, the rating stars, the links the panels open.
#include <fstream>

#include "ads/AdCtrl.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/MusicManager.h"
#include "gameplay/PlayerSkin.h"
#include "gameplay/SoundManager.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/Material.h"
#include "platform/render/Renderer.h"
#include "scenes/MenuPanels.h"
#include "scenes/SceneAssets.h"
#include "ui/MenuLinks.h"
#include "ui/MyToggle.h"
#include "ui/RatingPanel.h"
#include "ui/SkinItem.h"
#include "ui/SkinPanel.h"
#include "ui/StarChanging.h"

namespace {

// Helpers that read the panels' results from the scene objects and from the file of host actions.
class MenuPanelsTest : public GameplayTest {
protected:
    bool Visible(const std::string& name) {
        engine::GameObject* object = engine.Find(name);
        return object && object->activeInHierarchy();
    }
    // The panel is inactive until its button is tapped, so the search includes inactive objects.
    // The result is dereferenced unchecked: load the game scene first.
    SkinPanel& Skins() { return *engine.FindIncludingInactive(scenes::kSkinPanelName)->GetComponent<SkinPanel>(); }
    // Skin ids in the order of the grid's cells, which is not the id order once a later skin is
    // unlocked.
    std::vector<int> GridIds() {
        std::vector<int> ids;
        for (const auto& item : Skins().skinItemList) ids.push_back(item->skinID);
        return ids;
    }
    // Reads one JSON value from each line, oldest first. If the file does not exist the stream
    // fails and the list is empty; a malformed line makes parse throw and fails the test.
    std::vector<nlohmann::json> Actions() const {
        std::ifstream in(data.path() / "host" / hostapp::HostUtilities::kActionsFileName);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // Rewarded videos end at once, as in the editor.
    void VideosAlwaysWatched() { engine.CreateObject("adctrl").AddComponent<AdCtrl>().bEditor = true; }
};

TEST_F(MenuPanelsTest, AFreshGridShowsTheFreeSkinChosenAndTheRestLocked) {
    LoadGame();
    Tap(scenes::kSkinButtonName);
    // With just skin 0 unlocked, listing unlocked skins first leaves the plain id order.
    EXPECT_EQ(GridIds(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(Skins().skinItemList[0]->selObj->activeSelf());
    EXPECT_FALSE(Skins().skinItemList[0]->greyBtn->gameObject().activeSelf());
    for (int i = 1; i < 6; ++i)
        EXPECT_TRUE(Skins().skinItemList[static_cast<size_t>(i)]->greyBtn->gameObject().activeSelf());
    EXPECT_TRUE(Visible("Unlock Skin Button"));
    // A locked cell stays locked when tapped.
    Tap("Skin Cell 3");
    // Skin 0 is still the choice, whether stored or taken from the default.
    EXPECT_EQ(engine::Prefs::GetInt(SkinItem::kSelectKey, 0), 0);
}

TEST_F(MenuPanelsTest, ChoosingAnUnlockedSkinRecoloursTheVehicleInTheFrame) {
    // Unlocked before the load, so the grid is built with two usable skins.
    SkinItem::UnlockSkin(2);
    LoadGame();
    render::Renderer renderer(540, 960);
    // A pixel on the vehicle's roof in the menu's view.
    const auto before = renderer.Draw(engine).PixelAt(270, 640);
    Tap(scenes::kSkinButtonName);
    // Unlocked skins 0 and 2 lead and the locked ones follow by id. Cell index 1 therefore holds
    // skin 2, which the checks below rely on.
    EXPECT_EQ(GridIds(), (std::vector<int>{0, 2, 1, 3, 4, 5}));
    Tap("Skin Cell 2");
    EXPECT_EQ(engine::Prefs::GetInt(SkinItem::kSelectKey, 0), 2);
    EXPECT_TRUE(Skins().skinItemList[1]->selObj->activeSelf());
    EXPECT_FALSE(Skins().skinItemList[0]->selObj->activeSelf());
    Tap("Skin Close Button");
    // Taken after the panel has closed, so that both samples show the same spot of the menu's
    // view.
    const auto after = renderer.Draw(engine).PixelAt(270, 640);
    EXPECT_NE(before.r, after.r);
    // The colour sits on the shared vehicle material, indexed by skin id and not by the cell's
    // place in the grid.
    EXPECT_EQ(scenes::Assets().vehicle->color(), scenes::Assets().skinColors[2]);
    // The choice survives a reload.
    LoadGame();
    EXPECT_EQ(scenes::Assets().vehicle->color(), scenes::Assets().skinColors[2]);
}

TEST_F(MenuPanelsTest, AVideoUnlocksTheLastLockedSkinAndTheControlGoes) {
    // Skin 0 is free, so unlocking these four leaves 4 as the sole locked skin. The video's result
    // is then certain, however a skin is picked.
    for (int id : {1, 2, 3, 5}) SkinItem::UnlockSkin(id);
    LoadGame();
    VideosAlwaysWatched();
    Tap(scenes::kSkinButtonName);
    Tap("Unlock Skin Button");
    EXPECT_TRUE(SkinItem::IsUnlockSkin(4));
    // The key is spelled out because it is the stored form of an unlock: renaming it would lose
    // what players have unlocked, and this line would fail.
    EXPECT_EQ(engine::Prefs::GetInt("myskin_4", 0), 1);
    EXPECT_FALSE(Visible("Unlock Skin Button"));
    EXPECT_EQ(engine::Prefs::GetInt(SkinItem::kSelectKey, 0), 0);  // not chosen by itself
    // With no locked skin left there is no id to offer, and -1 says so.
    EXPECT_EQ(SkinItem::GetUnlockSkinID(), -1);
}

TEST_F(MenuPanelsTest, TheSwitchesArePersistedAndSilenceTheirSourceAtOnce) {
    // Stored before the load, since the switch and the music source take their starting state from
    // it. The sound key is left unset, which counts as on.
    engine::Prefs::SetInt("MusicState", 0);
    LoadGame();
    ASSERT_TRUE(SoundManager::Instance() && SoundManager::Instance()->audioSource);
    ASSERT_TRUE(MusicManager::s_Instance && MusicManager::s_Instance->audioSource);
    Tap(scenes::kSettingButtonName);
    // Stored off, the music switch shows off.
    EXPECT_EQ(engine.Find("Music Knob")->transform().localPosition().x, MyToggle::kKnobOff.x);
    EXPECT_EQ(engine.Find("Sound Knob")->transform().localPosition().x, MyToggle::kKnobOn.x);
    Tap("Sound Switch");
    // The fallback 1 is the opposite of the expected 0, so this passes only if the switch really
    // stored its state.
    EXPECT_EQ(engine::Prefs::GetInt("SoundState", 1), 0);
    EXPECT_FLOAT_EQ(SoundManager::Instance()->audioSource->volume(), 0);
    Tap("Music Switch");
    EXPECT_EQ(engine::Prefs::GetInt("MusicState", 0), 1);
    EXPECT_FLOAT_EQ(MusicManager::s_Instance->audioSource->volume(), 1);
    EXPECT_EQ(engine.Find("Music Knob")->transform().localPosition().x, MyToggle::kKnobOn.x);
}

TEST_F(MenuPanelsTest, TheMusicSwitchReachesThePlayingMusicAfterTheSceneLoadsAgain) {
    LoadGame();
    // Holds the first scene's source, so that the checks after the reload can tell it from a new
    // one.
    const engine::Handle<engine::AudioSource> playing(MusicManager::s_Instance->audioSource);
    // A restart loads the scene again: its new music object gives way to the one that plays on.
    engine.LoadScene(scenes::kGameScene);
    StepFrames(2);
    ASSERT_TRUE(MusicManager::s_Instance);
    // The instance must still point at the source that is playing; if it pointed at the new
    // scene's object, the switch would change a source nobody hears.
    EXPECT_EQ(MusicManager::s_Instance->audioSource.get(), playing.get());
    Tap(scenes::kSettingButtonName);
    Tap("Music Switch");
    EXPECT_EQ(engine::Prefs::GetInt("MusicState", 1), 0);
    // Read through the handle taken before the reload, and so from the source that played on.
    EXPECT_FLOAT_EQ(playing->volume(), 0);
}

TEST_F(MenuPanelsTest, TheSettingsLinksGoThroughTheHost) {
    LoadGame();
    Tap(scenes::kSettingButtonName);
    Tap("Contact Button");
    Tap("Privacy Button");
    Tap("Terms Of Use Button");
    // Three taps give three lines in tap order: contact, privacy, terms.
    const auto lines = Actions();
    ASSERT_EQ(lines.size(), 3u);
    // The whole argument list is compared, so a changed order or a dropped empty argument fails
    // too.
    EXPECT_EQ(lines[0]["args"],
              nlohmann::json::array({MenuLinks::Get().supportEmail, "Lane Sweep3D", "", "My problem / suggestion is: ",
                                     "Please don't delete the important info below!--"}));
    EXPECT_EQ(lines[1]["args"][0], MenuLinks::Get().privacyUrl);
    EXPECT_EQ(lines[2]["args"][0], MenuLinks::Get().termsUrl);
    EXPECT_EQ(lines[2]["args"][1], "journalled");
}

TEST_F(MenuPanelsTest, TheRatingPanelComesOnceADayAfterTenLevelsAndFiveStarsOpenTheStore) {
    LoadGame();
    EXPECT_FALSE(Visible(scenes::kRatingPanelName));
    // The count is read while the scene loads, so it is stored first and the game loaded again.
    engine::Prefs::SetInt("s_TodayFinishLevel", 10);  // ten levels won today
    LoadGame();
    ASSERT_TRUE(Visible(scenes::kRatingPanelName));
    // Without a chosen star there is no grade to store, so the button cannot be pressed yet.
    EXPECT_FALSE(engine.Find("Rating OK Button")->GetComponent<engine::Button>()->interactable);
    // Touching a star lights the row up to it.
    pointer.PointerDown(kFinger, engine.Find("Star 5")->GetComponent<engine::RectTransform>()->worldRect().center());
    // A frame between press and release lets the star handle the press by itself.
    StepFrames(1);
    pointer.PointerUp(kFinger, engine.Find("Star 5")->GetComponent<engine::RectTransform>()->worldRect().center());
    StepFrames(1);
    EXPECT_TRUE(Visible("Star 5 Lit"));
    Tap("Rating OK Button");
    EXPECT_FALSE(Visible(scenes::kRatingPanelName));
    EXPECT_EQ(engine::Prefs::GetInt(RatingPanel::kGradeKey, 0), 5);
    const auto lines = Actions();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["args"][0], MenuLinks::Get().storeUrl);
    // Not again today, and never again after five stars.
    LoadGame();
    EXPECT_FALSE(Visible(scenes::kRatingPanelName));
    EXPECT_FALSE(RatingPanel::IsShouldShowPanel(0));
}

TEST_F(MenuPanelsTest, AGradeOfThreeMayBeAskedAgainOnALaterDay) {
    // Grade 0 stands for no grade stored yet. Grades 1, 2 and 5 end the asking, while 3 and 4
    // leave it open.
    const std::vector<std::pair<int, bool>> cases = {{0, true}, {1, false}, {2, false},
                                                     {3, true}, {4, true},  {5, false}};
    LoadGame();
    for (const auto& [grade, again] : cases) {
        engine::Prefs::SetInt(RatingPanel::kGradeKey, grade);
        // A count of 0 stands for a day on which the panel has not shown, so the grade alone
        // decides. With the count at 1 the answer is no for all six grades.
        PropCtrl::s_RatingShowCount = 0;
        EXPECT_EQ(RatingPanel::IsShouldShowPanel(0), again) << grade;
        PropCtrl::s_RatingShowCount = 1;
        EXPECT_FALSE(RatingPanel::IsShouldShowPanel(0)) << grade;
    }
}

}  // namespace
