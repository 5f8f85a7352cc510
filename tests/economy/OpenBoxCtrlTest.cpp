// The treasure grid in the game scene, against the simulated cash-out SDK and ad
// plug-in: opened by three keys at a start line, boxes tapped with the pointer, grants
// in the account's history, the advert's three keys, the preview and the shuffle, the
// reveal on close, refused grids and failed grants; and the in-level key display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/AdCtrl.h"
#include "core/GameMain.h"
#include "core/GameManager.h"
#include "economy/BonanzaHelper.h"
#include "economy/DataMgr.h"
#include "economy/FakeBoxMove.h"
#include "economy/GrantQueue.h"
#include "economy/KeyUICtrl.h"
#include "economy/OpenBoxCtrl.h"
#include "economy/PropCtrl.h"
#include "economy/TreasureItem.h"
#include "foundation/MessageCtrl.h"
#include "gameplay/Player.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "host/GlobalConfig.h"
#include "platform/adsplugin/AdsPlugin.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Text.h"
#include "platform/render/VectorArt.h"
#include "scenes/GameScene.h"
#include "scenes/SceneCatalog.h"
#include "scenes/TreasureGridPanel.h"
#include "support/HostFixture.h"
#include "ui/MainMenu.h"

namespace {

using engine::Prefs;

// Every test drives the grid as a player would, tapping widgets by name through the pointer, and
// then checks three records: the public fields of the controllers, the account's history and the
// host's journal. Much of the state is static (PropCtrl, DataMgr, GameMain), so it outlives the
// fixture object, and a test that changes a table has to put it back itself.
class OpenBoxCtrlTest : public hosttest::HostFixture {
protected:
    // Set before LoadGame builds the scene and cleared again in the destructor, because the flag
    // is static and would otherwise carry over into the next test of the process.
    OpenBoxCtrlTest() { GameMain::IsMoneyUser = true; }
    ~OpenBoxCtrlTest() override {
        GameMain::IsMoneyUser = false;
        // The plug-in was constructed with the engine of the base fixture, so it is destroyed
        // here, while that engine still exists.
        plugin.reset();
    }

    // The game scene with a cash-out SDK ready at once and the ad plug-in.
    void LoadGame(hostapp::HostConfig config = {}) {
        // A config that brings its own delay keeps it; without one the SDK is ready after 0
        // seconds.
        if (!config.bonanza.readyAfterSeconds) config.bonanza.readyAfterSeconds = 0;
        StartHost(config);
        // Init follows StartHost, since it has to talk to the host just started. A test that
        // starts the host a second time must repeat this call.
        CompanySDKInterfacesBonanza::Android::Init("457", "449", GlobalConfig::ID_105, 3, GlobalConfig::BONANZA_KEY,
                                                   GlobalConfig::BONANZA_SECRET, false, false,
                                                   GlobalConfig::BONANZA_KEY, GlobalConfig::BONANZA_SECRET);
        // Built from the same config as the host, so an advert setting changed by a test, such as
        // a fill rate of 0, takes effect here.
        plugin = std::make_unique<adsplugin::AdsPlugin>(
            engine, adsplugin::AdsPluginDef{config.ads, data.path() / "host", 1, false});
        // A fixed seed makes the draws and the shuffle repeat from run to run. The tests still
        // compare sets or sorted lists where the order of the prizes is random.
        engine::Random::InitState(1);
        // The tables are static and loaded only while empty, so later tests in the process get the
        // same rows, including any change not undone.
        if (DataMgr::s_LevelDataList.empty()) DataMgr::Init();
        PropCtrl::InitData();
        Prefs::SetInt(MainMenu::kNewbieShowKey, 0);
        engine.RegisterScene(scenes::kGameScene, scenes::kGameSceneIndex, scenes::BuildGameScene);
        // The lucky draw scene is registered with an empty builder, which gives its name and index
        // an entry without any of its content.
        engine.RegisterScene(scenes::kLuckyDrawScene, scenes::kLuckyDrawSceneIndex, [](engine::Engine&) {});
        engine.LoadSceneNow(scenes::kGameScene);
        engine.CreateObject("adctrl").AddComponent<AdCtrl>();
        StepSeconds(2);  // the SDK's first answers, the interstitial loaded
    }

    // Three keys, and the vehicle reaches its ready state at a start line.
    void ReachStartLineWithKeys() {
        // The keys come before DoReady, because that is the moment the grid is opened or refused.
        // One frame is enough for callers to check the panel right after.
        for (int i = 0; i < PropCtrl::kMaxKeys; ++i) PropCtrl::AddKeyItemAmount();
        GameManager::instance->player->DoReady();
        StepFrames(1);
    }

    OpenBoxCtrl& Grid() { return *GameManager::instance->openBoxCtrl; }
    // The bounds check of at() matters: the -1 that FirstClosedBox returns for a fully opened grid
    // becomes a huge index here and throws instead of reading past the list.
    TreasureItem& Box(int index) { return *Grid().treasureItemList.at(static_cast<size_t>(index)); }
    // False both for an object that does not exist and for one hidden by itself or by a parent, so
    // a misspelt name also passes an EXPECT_FALSE.
    bool Visible(const std::string& name) {
        engine::GameObject* object = engine.Find(name);
        return object && object->activeInHierarchy();
    }
    // An empty result means that no popup is showing, even if a hidden one still holds an earlier
    // text.
    std::string Message() {
        MessageCtrl* popup = MessageCtrl::Instance();
        return popup && popup->mainPart && popup->mainPart->activeInHierarchy() ? popup->contentText->text : "";
    }
    void Tap(const std::string& name) { testsupport::TapWidget(engine, pointer, name); }
    void TapBox(int index) { Tap(scenes::TreasureBoxName(index)); }
    int FirstClosedBox() {
        for (int i = 0; i < BonanzaHelper::kGridSize; ++i) {
            if (!Box(i).isOpen) return i;
        }
        return -1;
    }
    // The credits the account took, as reward row ids in order.
    std::vector<int> Granted() {
        std::vector<int> ids;
        // Refused entries and entries that add nothing are left out. The order of the history is
        // kept, which the game day test needs when it compares the first and second grant.
        for (const auto& entry : host->cashOut().account()->History()) {
            if (entry.ok && entry.amount > 0) ids.push_back(entry.event);
        }
        return ids;
    }
    int Statistics(const std::string& operationCode) {
        int count = 0;
        // The operation code is the second argument of a record, hence the size check before
        // reading it. The journal accumulates over a test, so repeated grids need a count taken
        // beforehand.
        for (const auto& record : host->journal().RecordsOf("upload103Statistics")) {
            count += record.args.size() > 1 && record.args[1] == operationCode ? 1 : 0;
        }
        return count;
    }
    // The face a box shows: its text, or "closed" / "not paid".
    std::string Face(int index) {
        TreasureItem& box = Box(index);
        if (!box.isOpen) return "closed";
        // The unpaid face is tested before the rewards, so a refused box reads as "not paid"
        // whatever else is active on it.
        if (box.unpaidObj->activeSelf()) return "not paid";
        // Cash and coins have two faces each; the first active one supplies the text. An open box
        // with none of the four active gives "none".
        for (const auto& [face, text] :
             {std::pair{box.moneyRewardObj, box.moneyValueText}, std::pair{box.moneyRewardObj2, box.moneyValueText2},
              std::pair{box.coinRewardObj, box.coinValueText}, std::pair{box.coinRewardObj2, box.coinValueText2}}) {
            if (face->activeSelf()) return text->text;
        }
        return "none";
    }

    engine::PointerInput pointer{engine};
    std::unique_ptr<adsplugin::AdsPlugin> plugin;
};

TEST_F(OpenBoxCtrlTest, TheFirstGridOfALifePaysThreeBoxesAndTheRestShowOnClose) {
    LoadGame();
    ReachStartLineWithKeys();
    ASSERT_TRUE(Visible(scenes::kOpenBoxPanelName));
    // All three keys are spent when the grid opens, not one per tapped box; from then on
    // rewardGetAmount tells how many boxes may still be opened.
    EXPECT_EQ(PropCtrl::s_KeyItemAmount, 0);
    EXPECT_EQ(Statistics(OpenBoxCtrl::kStatShow), 1);
    // The first grid's prizes are rows 1, 3 and 4; row 1 ($2.00) is the jackpot.
    ASSERT_EQ(Grid().rewardList.size(), 9u);
    EXPECT_EQ(std::vector<int>(Grid().rewardList.begin(), Grid().rewardList.begin() + 3), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Grid().topMoneyText->text, "$2.00");
    // Copied before the first tap, because rewardUseList loses the prizes that are paid. This copy
    // is the full set to check grants against; the list itself is read again after closing for
    // what is left.
    const std::vector<int> prizes = Grid().rewardUseList;
    const std::vector<int> shown = Grid().rewardShowList;

    // Taps boxes 0, 4 and 8: 0 * 4 % 9 = 0, 1 * 4 % 9 = 4, 2 * 4 % 9 = 8. The i % 4 != 0 test
    // further down picks out the other six.
    for (int tap = 0; tap < OpenBoxCtrl::kKeysPerGrid; ++tap) TapBox(tap * 4 % 9);
    StepSeconds(1.5);  // the three answers, one after the other
    const std::vector<int> granted = Granted();
    ASSERT_EQ(granted.size(), 3u);
    std::map<int, int> paidTimes;
    for (int id : granted) {
        EXPECT_NE(std::find(prizes.begin(), prizes.end(), id), prizes.end()) << id << " is a prize";
        ++paidTimes[id];
    }
    // Row ids start at 1 and the counters at 0, so a grant of row 3 is counted at index 2.
    // Comparing with the number of payments also covers a row paid more than once.
    for (const auto& [id, times] : paidTimes) {
        EXPECT_EQ(PropCtrl::s_TodayRewardPoolCount[static_cast<size_t>(id - 1)], times);
        EXPECT_EQ(PropCtrl::s_LifeRewardPoolCount[static_cast<size_t>(id - 1)], times);
    }
    EXPECT_NE(Face(0), "closed");
    EXPECT_EQ(Face(1), "closed");

    // No keys left: the preview marks the cash among the six unopened boxes, and the
    // advert and thanks buttons show.
    EXPECT_TRUE(Grid().bMove);
    EXPECT_TRUE(Visible(scenes::kBoxWatchAdButtonName));
    EXPECT_TRUE(Visible(scenes::kBoxThanksButtonName));
    EXPECT_FALSE(Visible(scenes::kBoxOkButtonName));
    int markers = 0;
    for (const auto& standIn : Grid().fakeBoxMoveCtrl->boxList) {
        markers += standIn->activeSelf() && standIn->transform().children().front()->gameObject().activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(markers, Grid().moneyBoxAmount);
    EXPECT_EQ(Granted().size(), 3u);

    // Thanks: the six others open on the display-only rows, then the unpaid prizes,
    // without paying them; the grid goes 3 s later and twice closing is once.
    Tap(scenes::kBoxThanksButtonName);
    // Multisets, because a row may appear in several boxes and the order in which boxes take their
    // rows is not fixed.
    std::multiset<int> revealed, expected(shown.begin(), shown.end());
    for (int id : Grid().rewardUseList) expected.insert(id);
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(Box(i).isOpen);
        if (i % 4 != 0) revealed.insert(Box(i).rewardId);
    }
    EXPECT_EQ(revealed, expected);
    // A second close right after the button's own; the grant count below must still be 3 once the
    // panel has gone.
    Grid().OnCloseView();
    StepSeconds(OpenBoxCtrl::kCloseSeconds + 0.1);
    EXPECT_FALSE(Visible(scenes::kOpenBoxPanelName));
    EXPECT_EQ(Granted().size(), 3u);
}

TEST_F(OpenBoxCtrlTest, TheAdvertBuysThreeMoreKeysOnceAndTheShuffleRunsInGameTime) {
    LoadGame();
    ReachStartLineWithKeys();
    // A box is open as soon as it is tapped, before its grant is answered, so asking again for the
    // first closed one takes boxes 0, 1 and 2.
    for (int tap = 0; tap < 3; ++tap) TapBox(FirstClosedBox());
    StepSeconds(1);
    ASSERT_TRUE(Visible(scenes::kBoxWatchAdButtonName));
    Tap(scenes::kBoxWatchAdButtonName);
    EXPECT_EQ(Statistics(OpenBoxCtrl::kStatAd), 1);
    ASSERT_TRUE(plugin->isShowingAdvert()) << Message();
    StepSeconds(5.2);  // the interstitial plays, then the shuffle starts
    ASSERT_FALSE(plugin->isShowingAdvert());
    EXPECT_TRUE(Grid().isUseAds);
    EXPECT_EQ(Grid().rewardGetAmount, 3);
    EXPECT_TRUE(Grid().bMove);
    // Mid-shuffle the stand-ins gather towards the middle cell and taps open nothing.
    StepSeconds(0.45);
    const FakeBoxMove& move = *Grid().fakeBoxMoveCtrl;
    ASSERT_FALSE(move.postionList.empty());
    const int standIn = move.postionList.front();
    const engine::Vector3 at = move.boxList[static_cast<size_t>(standIn)]->transform().localPosition();
    EXPECT_LT(engine::Vector3::Distance(at, FakeBoxMove::MiddleCell()),
              engine::Vector3::Distance(FakeBoxMove::GridPosition(standIn), FakeBoxMove::MiddleCell()) * 0.5f);
    // Calls the handler directly, so it is bMove that must turn the tap down and not something
    // lying over the box. The three bought openings stay unspent.
    Grid().OnOpenBox(Box(FirstClosedBox()));
    EXPECT_EQ(Grid().rewardGetAmount, 3);
    StepSeconds(1);
    EXPECT_FALSE(Grid().bMove);

    for (int tap = 0; tap < 3; ++tap) TapBox(FirstClosedBox());
    StepSeconds(2);
    // All six prizes paid, in some order; only OK is left, and the advert is not offered again.
    std::vector<int> granted = Granted(), prizes(Grid().rewardList.begin(), Grid().rewardList.begin() + 6);
    std::sort(granted.begin(), granted.end());
    std::sort(prizes.begin(), prizes.end());
    EXPECT_EQ(granted, prizes);
    EXPECT_TRUE(Visible(scenes::kBoxOkButtonName));
    EXPECT_FALSE(Visible(scenes::kBoxWatchAdButtonName));
    // The button is hidden by now, so the handler is called directly: a second advert must be
    // neither reported nor paid with openings.
    Grid().OnWatchAds();
    EXPECT_EQ(Statistics(OpenBoxCtrl::kStatAd), 1);
    EXPECT_EQ(Grid().rewardGetAmount, 0);
    Tap(scenes::kBoxOkButtonName);
    StepSeconds(OpenBoxCtrl::kCloseSeconds + 0.1);
    EXPECT_FALSE(Visible(scenes::kOpenBoxPanelName));
}

TEST_F(OpenBoxCtrlTest, WithoutAnInterstitialTheAdvertButtonSaysSo) {
    hostapp::HostConfig config;
    config.ads.interstitial.fillRate = 0;
    LoadGame(config);
    ReachStartLineWithKeys();
    for (int tap = 0; tap < 3; ++tap) TapBox(FirstClosedBox());
    StepSeconds(1);
    Tap(scenes::kBoxWatchAdButtonName);
    EXPECT_EQ(Message(), AdCtrl::kNoVideosMessage);
    // An advert that never played leaves the flag unset and gives no openings.
    EXPECT_FALSE(Grid().isUseAds);
    EXPECT_EQ(Grid().rewardGetAmount, 0);
}

struct LimitCase {
    const char* name;
    bool firstGrid;
    std::vector<std::pair<int, int>> todayUsed;  // row id, grants already counted today
    std::vector<std::pair<int, int>> lifeUsed;
    std::vector<std::pair<int, float>> values;  // row id, a changed table value
    bool opens;
};

TEST_F(OpenBoxCtrlTest, RowsNearTheirLimitsOpenAGridOnlyWhenItCanPay) {
    // The fourth case sits on the edge: against the day limits 30, 20, 10 and 5 of rows 17 to 20,
    // the used counts 28, 16, 10 and 5 leave 2 + 4 + 0 + 0 = 6 grants, and the grid opens.
    const std::vector<LimitCase> cases = {
        {"an ordinary grid", false, {}, {}, {}, true},
        {"the first grid with row 3 used up for life", true, {}, {{3, 1}}, {}, false},
        {"every filler at its day limit", false, {{17, 30}, {18, 20}, {19, 10}, {20, 5}}, {}, {}, false},
        {"six filler grants left between them", false, {{17, 28}, {18, 16}, {19, 10}, {20, 5}}, {}, {}, true},
        {"a negative amount in a first-grid row", true, {}, {}, {{3, -0.3f}}, false},
        {"a missing amount in a first-grid row", true, {}, {}, {{4, NAN}}, false},
    };
    LoadGame();
    // The untouched table, from which each case starts afresh and which is put back at the end.
    const std::vector<CRewardPool> table = DataMgr::s_RewardPoolList;
    for (const LimitCase& each : cases) {
        SCOPED_TRACE(each.name);
        DataMgr::s_RewardPoolList = table;
        PropCtrl::s_TodayRewardPoolCount.assign(PropCtrl::MaxPoolID, 0);
        PropCtrl::s_LifeRewardPoolCount.assign(PropCtrl::MaxPoolID, 0);
        for (auto [id, used] : each.todayUsed) PropCtrl::s_TodayRewardPoolCount[static_cast<size_t>(id - 1)] = used;
        for (auto [id, used] : each.lifeUsed) PropCtrl::s_LifeRewardPoolCount[static_cast<size_t>(id - 1)] = used;
        for (auto [id, value] : each.values) {
            const CRewardPool& row = table[static_cast<size_t>(id - 1)];
            // The row is rebuilt whole from the untouched table with only its value replaced, so
            // the amount is the sole difference from the shipped row.
            DataMgr::s_RewardPoolList[static_cast<size_t>(id - 1)] = CRewardPool(RewardRow(
                row.m_ID, row.m_TypeID, row.m_DayLimit, row.m_LifeLimit, row.m_RewardType, value, row.m_ActiveDay));
        }
        Prefs::SetInt(BonanzaHelper::kFirstRewardKey, each.firstGrid ? 1 : 0);
        Grid().gameObject().SetActive(false);
        Prefs::DeleteKey(OpenBoxCtrl::kGridKey);  // the last case's grid is put away, not resumed
        GameManager::instance->OnCloseWarning();
        // One journal serves all cases, so each compares with the count before its own grid.
        const int shows = Statistics(OpenBoxCtrl::kStatShow);

        ReachStartLineWithKeys();
        EXPECT_EQ(Visible(scenes::kOpenBoxPanelName), each.opens);
        EXPECT_EQ(Visible("Warning"), !each.opens);
        // A refused case expects 3 even when the case before it was refused too, so unspent keys
        // must not pile up to 6.
        EXPECT_EQ(PropCtrl::s_KeyItemAmount, each.opens ? 0 : 3) << "keys are spent only on an open grid";
        EXPECT_EQ(Statistics(OpenBoxCtrl::kStatShow), shows + (each.opens ? 1 : 0));
        if (!each.opens) continue;
        for (int tap = 0; tap < 3; ++tap) TapBox(FirstClosedBox());
        StepSeconds(1.5);
        for (const CRewardPool& row : DataMgr::s_RewardPoolList) {
            const size_t at = static_cast<size_t>(row.m_ID - 1);
            // Rows without a counter are skipped. A negative day limit is read as 0, meaning no
            // grant at all.
            if (at >= PropCtrl::s_TodayRewardPoolCount.size()) continue;
            EXPECT_LE(PropCtrl::s_TodayRewardPoolCount[at], std::max(row.m_DayLimit, 0)) << row.m_ID;
        }
        for (int i = 0; i < 9; ++i) {
            const std::string face = Face(i);
            EXPECT_EQ(face.find('-'), std::string::npos) << face;
        }
    }
    // Later tests would otherwise run on the last case's rows, since LoadGame does not reload
    // tables that are already filled.
    DataMgr::s_RewardPoolList = table;
}

TEST_F(OpenBoxCtrlTest, AFailedGrantIsShownAsNotPaidAndTheNextBoxStillPays) {
    hostapp::HostConfig config;
    config.bonanza.failMethods = {"launchEvent"};
    LoadGame(config);
    ReachStartLineWithKeys();
    TapBox(0);
    EXPECT_NE(Face(0), "closed");  // the prize shows while its answer is awaited
    StepSeconds(1);
    EXPECT_EQ(Face(0), "not paid");
    EXPECT_TRUE(Granted().empty());
    EXPECT_EQ(engine.Find("Fly Cash Icon"), nullptr);
    EXPECT_EQ(engine.Find("Fly Coin Icon"), nullptr);

    // The SDK is back: the next box pays and flies its amount to the counters.
    config.bonanza.failMethods.clear();
    config.bonanza.readyAfterSeconds = 0;
    // Only the host is replaced; the scene, the open grid and its remaining openings carry on, as
    // they would when the SDK recovers in mid-game.
    StartHost(config);
    CompanySDKInterfacesBonanza::Android::Init("457", "449", GlobalConfig::ID_105, 3, GlobalConfig::BONANZA_KEY,
                                               GlobalConfig::BONANZA_SECRET, false, false, GlobalConfig::BONANZA_KEY,
                                               GlobalConfig::BONANZA_SECRET);
    TapBox(1);
    StepSeconds(0.5);
    EXPECT_EQ(Granted().size(), 1u);
    EXPECT_NE(Face(1), "not paid");
    EXPECT_TRUE(engine.Find("Fly Cash Icon") || engine.Find("Fly Coin Icon"));
}

TEST_F(OpenBoxCtrlTest, ARefusalAnsweredAfterTheGridClosedIsToldAsAMessage) {
    hostapp::HostConfig config;
    config.bonanza.failMethods = {"launchEvent"};
    // Answers come one after the other, so three taps in quick succession need about 6 s, longer
    // than the grid takes to close.
    config.bonanza.answerDelaySeconds = 2;
    LoadGame(config);
    ReachStartLineWithKeys();
    for (int tap = 0; tap < OpenBoxCtrl::kKeysPerGrid; ++tap) TapBox(FirstClosedBox());
    // Waits for the button instead of a fixed time, with 600 frames as the bound so that a button
    // that never shows fails the test and does not hang it.
    for (int frame = 0; frame < 600 && !Visible(scenes::kBoxThanksButtonName); ++frame) StepFrames(1);
    Tap(scenes::kBoxThanksButtonName);
    StepSeconds(OpenBoxCtrl::kCloseSeconds + 0.1);
    ASSERT_FALSE(Visible(scenes::kOpenBoxPanelName));
    ASSERT_GT(GrantQueue::OpenCount(), 0) << "answers still on their way";
    EXPECT_EQ(Message(), "") << "the refusals so far showed on their boxes";
    // Longer than three answers of 2 s each, so it suffices however many are still open.
    StepSeconds(6.5);  // the answers left
    EXPECT_EQ(Message(), GrantQueue::kNotPaidText);
    EXPECT_TRUE(Granted().empty());
}

TEST_F(OpenBoxCtrlTest, ANewGameDayWhileTheGridIsOpenCountsEachGrantOnceOnItsDay) {
    LoadGame();
    ReachStartLineWithKeys();
    TapBox(0);
    StepSeconds(0.5);
    const int first = Box(0).rewardId;
    // The store begins a new game day under the open grid.
    Prefs::SetString("last_reward_Time", "0");
    PropCtrl::InitData();
    TapBox(1);
    StepSeconds(0.5);
    const int second = Box(1).rewardId;
    // The checks below expect 0 for the first row and 1 for the second on the new day, which can
    // only both hold for different rows.
    ASSERT_NE(first, second);
    EXPECT_EQ(PropCtrl::s_TodayRewardPoolCount[static_cast<size_t>(first - 1)], 0);
    EXPECT_EQ(PropCtrl::s_TodayRewardPoolCount[static_cast<size_t>(second - 1)], 1);
    EXPECT_EQ(PropCtrl::s_LifeRewardPoolCount[static_cast<size_t>(first - 1)], 1);
    EXPECT_EQ(PropCtrl::s_LifeRewardPoolCount[static_cast<size_t>(second - 1)], 1);
    // Three openings less two taps: the new day neither refills nor ends the grid that is open.
    EXPECT_EQ(Grid().rewardGetAmount, 1);
    EXPECT_EQ(Granted(), (std::vector<int>{first, second}));
}

TEST_F(OpenBoxCtrlTest, APickedUpKeyFliesToItsIconInGameTimeAndLightsIt) {
    // Loaded before the scene is built so that the lit and unlit key sprites differ; were they the
    // same, every icon would count as lit.
    render::VectorArt::LoadShared(0.25f);
    LoadGame();
    KeyUICtrl& keys = *GameManager::instance->keyUICtrl;
    GameManager::instance->gamePanel->SetActive(true);  // in play
    keys.gameObject().SetActive(true);
    keys.UpdateUI();
    const auto lit = [&keys] {
        int count = 0;
        for (const auto& icon : keys.keyImageList) count += icon->sprite == keys.activeKeySpr ? 1 : 0;
        return count;
    };
    ASSERT_NE(keys.activeKeySpr, keys.unActiveKeySpr);
    EXPECT_EQ(lit(), 0);
    PropCtrl::AddKeyItemAmount();  // one key already
    keys.UpdateUI();

    keys.PlayEffect();  // the pickup: the effect first, then the count
    PropCtrl::AddKeyItemAmount();
    // With one key held, the second icon, at index 1, is the one the new key flies to.
    const engine::Vector3 target = keys.keyImageList[1]->transform().localPosition();
    const float start = engine::Vector3::Distance(keys.effectKeyObj->transform().localPosition(), target);
    StepFrames(10);
    const float later = engine::Vector3::Distance(keys.effectKeyObj->transform().localPosition(), target);
    // Each frame leaves nine tenths of the distance, so after ten frames 0.9^10, about 0.35, of it
    // remains.
    EXPECT_NEAR(later / start, std::pow(0.9f, 10), 0.02f);
    // Two keys are counted already, but the second icon lights only when the flying key has
    // arrived.
    EXPECT_EQ(lit(), 1);
    StepSeconds(2);
    EXPECT_FALSE(keys.effectKeyObj->activeSelf());
    EXPECT_EQ(lit(), 2);
}

}  // namespace
