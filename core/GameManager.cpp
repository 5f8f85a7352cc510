/*
 * Drives the game scene from the moment its controller is created until the scene is left.
 * Creation reads the saved level and registers the controller as the target that the road and the
 * panels call, and Start builds the road and shows the menu. From then on calls from outside move
 * a small shared state, chiefly level, stagesCompleted, score and isStartGame, and each change is
 * pushed at once to the texts, indicators and panels. Progress that must outlive the scene goes
 * through Prefs: the current level, the last level marked for a reward and the last level checked
 * for unlocks. Scene references may be empty, so they are tested before use and a missing one just
 * drops its effect.
 */
#include "core/GameManager.h"

#include "platform/engine/Console.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "ads/AdCtrl.h"
#include "core/GameMain.h"
#include "economy/BonanzaHelper.h"
#include "economy/DataMgr.h"
#include "economy/GrantQueue.h"
#include "economy/KeyUICtrl.h"
#include "economy/MoneyPanel.h"
#include "economy/OpenBoxCtrl.h"
#include "economy/PiggyBank.h"
#include "economy/PropCtrl.h"
#include "economy/RewardFirstCtrl.h"
#include "economy/TiliCtrl.h"
#include "economy/TiliPanel.h"
#include "foundation/Log.h"
#include "foundation/MessageCtrl.h"
#include "foundation/NumberFormats.h"
#include "gameplay/BonusSpawner.h"
#include "gameplay/LevelGenerator.h"
#include "gameplay/LevelTheme.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerSkin.h"
#include "gameplay/ScoreCounter.h"
#include "gameplay/SoundManager.h"
#include "host/CompanySDKInterfaces.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Material.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextMetrics.h"
#include "ui/GameOverPanel.h"
#include "ui/MainMenu.h"
#include "ui/RatingPanel.h"
#include "ui/SkinItem.h"
#include "ui/UnLockCtrl.h"

using engine::Prefs;

namespace {
// An empty handle is accepted, so callers can switch optional scene objects without testing them
// first.
void Show(const engine::Handle<engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

template <class T>
void ShowObjectOf(const engine::Handle<T>& component, bool show) {
    if (component) component->gameObject().SetActive(show);
}

void Upload103(const char* operationCode, const std::string& statisticsObject, const std::string& entrance = "") {
    CompanySDKInterfaces::Statistics::Upload103Statistics(GameManager::kStatFunID, operationCode, statisticsObject,
                                                          entrance, "");
}

SoundManager* Sound() { return SoundManager::Instance(); }
}  // namespace

// --- creation ------------------------------------------------------------------------

void GameManager::OnCreate() {
    // The score starts from zero with each new controller, because the stored value is cleared
    // before it is read back. The level is kept, and is 1 when nothing has been stored yet.
    Prefs::SetInt(kScoreKey, 0);
    SetScore(Prefs::GetInt(kScoreKey, 0));
    SetLevel(Prefs::GetInt(kLevelKey, 1));
    instance = this;
    LevelFlow::current = instance;
    MenuFlow::current = instance;
    // Reading the unlocked item also resets it to -1, so one unlock is handed to the spawner once
    // and later calls get -1 until another unlock happens.
    BonusSpawner::s_TakeUnlockedItem = [] { return std::exchange(UnLockCtrl::lastUnlockItemID, -1); };
    engine::Engine& engine = gameObject().engine();
    engine.SetTargetFrameRate(kTargetFrameRate);
    // The step of 0.014285714 s gives about 70 fixed steps a second, independent of the 60 frames
    // requested above.
    engine.SetFixedDeltaTime(kFixedStepSeconds);
    levelGenerator = engine.FindObjectOfType<LevelGenerator>();
    player = engine.FindObjectOfType<Player>();
    levelTheme = engine.FindObjectOfType<LevelTheme>();
}

// Each registration is dropped only if it still points to this object. If another controller has
// registered itself in the meantime, its entries stay intact when this one is released.
void GameManager::OnRelease() {
    if (instance.get() == this) instance = nullptr;
    if (LevelFlow::current.raw() == this) LevelFlow::current = nullptr;
    if (MenuFlow::current.raw() == this) MenuFlow::current = nullptr;
}

// --- what the road reports and the panels ask -------------------------------------------

bool GameManager::IsOpenBoxShowing() const { return openBoxCtrl && openBoxCtrl->gameObject().activeInHierarchy(); }

// Remembers only the latest gate; Revive opens this one after a game over.
void GameManager::GateReached(ScoreCounter& counter) { lastCounter = &counter; }

void GameManager::PropCounted() { SetScore(Score() + 1); }

void GameManager::KeyPicked() {
    if (keyUICtrl) keyUICtrl->PlayEffect();
}

bool GameManager::ShowWarning() {
    if (!warningObj) return false;
    warningObj->SetActive(true);
    return true;
}

void GameManager::ShowKeyCounter(bool visible) {
    if (keyUICtrl) keyUICtrl->gameObject().SetActive(visible);
}

void GameManager::Start() {
    // The old road is cleared before the new one is generated, and ResetBegin follows only here;
    // NextLevel repeats the first two steps without it.
    if (levelGenerator) {
        levelGenerator->ResetLevel();
        levelGenerator->GenerateLevel();
        levelGenerator->ResetBegin();
    }
    if (levelTheme) levelTheme->NewTheme();
    Show(menuPanel, true);
    Show(gamePanel, false);
    if (player) player->transform().SetPosition(kPlayerStart);
    // Needs at least ten levels finished today and no earlier showing. OnShowRatingPanel is called
    // before the panel appears.
    if (PropCtrl::s_TodayFinishLevel > 9 && PropCtrl::s_RatingShowCount == 0 && RatingPanel::IsShouldShowPanel(0)) {
        PropCtrl::OnShowRatingPanel();
        ShowObjectOf(ratingPanel, true);
    }
    // A grid left open when the game last stopped comes back over the menu, with its keys.
    ResumeOpenBox();
}

// --- properties ----------------------------------------------------------------------

bool GameManager::IsActiveAndEnabled(const engine::Handle<engine::Animator>& animator) {
    // Guards the triggers in SetLevel and UpdateLevelProgress, which can run while the animators
    // are missing or switched off, for example when OnCreate sets the level.
    return animator && animator->isActiveAndEnabled();
}

void GameManager::SetLevel(int value) {
    level = value;
    if (currentLevelText) currentLevelText->text = std::to_string(level);
    if (nextLevelText) nextLevelText->text = std::to_string(level + 1);
    if (IsActiveAndEnabled(curLvlAnim)) curLvlAnim->SetTrigger("Change");
    if (IsActiveAndEnabled(nextLvlAnim)) nextLvlAnim->SetTrigger("Change");
}

void GameManager::SetScore(int value) {
    score = value;
    if (scoreText) scoreText->text = std::to_string(score);
}

// --- play ----------------------------------------------------------------------------

void GameManager::StartGame() {
    Log::printc("startGame");
    // In this mode a start costs one UseTili call. With nothing left the method returns before the
    // player moves and before isStartGame is set, so the menu stays up and only the panel opens.
    if (PropCtrl::IsSuperVersion4()) {
        if (PropCtrl::s_CurTili <= 0) {
            ShowTiliPanel();
            return;
        }
        TiliCtrl::UseTili();
    }
    if (player) {
        player->Move();
        player->EndReady();
        player->ExitTunnel();
    }
    isStartGame = true;
    if (menuAnim) menuAnim->SetTrigger("Out");
    if (menuPanel) {
        if (auto* menu = menuPanel->GetComponent<MainMenu>()) menu->HideRecommand();
    }
    Show(gamePanel, true);
    UpdateLevelProgress();
}

bool GameManager::IsReadyGame() const {
    return player && player->IsReady() && startButton && startButton->activeSelf();
}

void GameManager::RecoverGame() {
    // Ends the ready state that UnlockItem and UnlockSkin put the player in, and takes away what
    // ShowStartButton and TryShowEffect displayed.
    if (player) player->EndReady();
    Show(startButton, false);
    Show(specialLevelObj, false);
}

void GameManager::ShowStartButton() {
    Show(startButton, true);
    // Showing the start button is also the moment of the automatic lucky draw, so this call may
    // load another scene.
    OpenLuckyDraw();
}

void GameManager::TryShowEffect() {
    // With kSpecialLevelEvery at 5 this fires on levels 5, 10, 15 and so on.
    if (level % kSpecialLevelEvery == 0) Show(specialLevelObj, true);
}

void GameManager::UpdateLevelProgress() {
    // A level of one road part shows one stage indicator, not three.
    const int stages = levelGenerator ? std::clamp(levelGenerator->levelLength, 1, kStageCount) : kStageCount;
    // The loop is bounded by both the list and kStageCount, so a scene with fewer indicators still
    // works. With two road parts and one stage passed, indicator 0 gets the completed colour,
    // indicator 1 the other one, and indicator 2 is hidden.
    for (int i = 0; i < static_cast<int>(stageProgress.size()) && i < kStageCount; ++i) {
        if (stageProgress[static_cast<size_t>(i)]) {
            stageProgress[static_cast<size_t>(i)]->color = i < stagesCompleted ? completedColor : unCompleteColor;
            stageProgress[static_cast<size_t>(i)]->gameObject().SetActive(i < stages);
        }
    }
    // Animates the indicator of the stage just passed: stage 2 uses entry 1. The lower bound
    // matters because StartGame and NextLevel get here with zero stages passed, which would
    // otherwise index entry -1.
    if (stagesCompleted >= 1 && stagesCompleted <= kStageCount &&
        static_cast<int>(stageAnims.size()) >= stagesCompleted) {
        const auto& anim = stageAnims[static_cast<size_t>(stagesCompleted - 1)];
        if (IsActiveAndEnabled(anim)) anim->SetTrigger("Change");
    }
    if (keyUICtrl && keyUICtrl->gameObject().activeSelf()) keyUICtrl->UpdateUI();
}

void GameManager::StageCompleted() {
    ++stagesCompleted;
    Log::printc("Level", level);
    // The two payouts sit at different stages of a level: money on the third stage, and only for a
    // money user, unlocks on the first.
    if (stagesCompleted == kStageCount && GameMain::IsMoneyModel()) GetGoldLevelReward(level);
    if (stagesCompleted == 1) OnUnlockSomething(level);
    if (SoundManager* sound = Sound()) sound->StageComplete();
    UpdateLevelProgress();
}

// --- level reward ----------------------------------------------------------------------

bool GameManager::IsHasPlanBReward(int lv) {
    // Up to level 15 the paying levels are 1, 2, 4, 6, 7, 9, 11, 12 and 14. From 16 on the
    // remainder 1 drops out, so 16 pays nothing while 17 and 19 do.
    const int rest = lv % 5;
    if (lv <= 15) return rest == 1 || rest == 2 || rest == 4;
    return rest == 2 || rest == 4;
}

// Answers without paying or storing anything. The level must suit the active plan, lie above the
// stored mark and have a reward id above zero.
bool GameManager::HasLevelReward(int lv) {
    const int passed = Prefs::GetInt(kRewardPassLevelKey, 0);
    if (GameMain::IsABBPlan()) return IsHasPlanBReward(lv) && passed < lv && BonanzaHelper::GetPassLevelRewardID2() > 0;
    return DataMgr::IsGoldLevel(lv) && passed < lv && BonanzaHelper::GetPassLevelRewardID() > 0;
}

void GameManager::GetGoldLevelReward(int lv) {
    if (PropCtrl::IsSuperVersion4()) return;
    // The old mark has to be read before it is overwritten below. Read afterwards, it would equal
    // lv, passed < lv would be false and no level would ever pay.
    const int passed = Prefs::GetInt(kRewardPassLevelKey, 0);
    Log::printc("reward_pass_levell GetGoldLevelReward", passed, lv);
    // The level's mark goes into the grant's durable commit, so a restart never pays the
    // same level twice.
    Prefs::SetInt(kRewardPassLevelKey, lv);
    if (GameMain::IsABBPlan()) {
        if (IsHasPlanBReward(lv) && passed < lv) {
            const int id = BonanzaHelper::GetPassLevelRewardID2();
            if (id > 0) {
                PropCtrl::OnGetPassLevelReward();
                GrantLevelReward(id);
            }
        }
    } else if (DataMgr::IsGoldLevel(lv) && passed < lv) {
        const int id = BonanzaHelper::GetPassLevelRewardID();
        if (id > 0) GrantLevelReward(id);
    }
}

void GameManager::GrantLevelReward(int id) {
    BonanzaHelper::OnGetLevelRewardID(id);
    // Counted and queued (durably) before the amount shows; a refusal gives the count back.
    PropCtrl::GetRewardID(id);
    // The grant may be settled after this controller is gone, so the callback holds a handle and
    // tests it instead of keeping a bare pointer. Without a controller a refusal is still reported
    // to the player, while a credited grant passes silently.
    engine::Handle<GameManager> self(this);
    GrantQueue::Enqueue(GrantQueue::kLevelPass, id,
                        [self](const GrantQueue::Grant& grant, const std::optional<RewardInCustomEvent>& reward) {
                            const bool credited = grant.state == GrantQueue::State::Credited;
                            if (self) {
                                self->OnGetMoneyCallBack(credited, reward);
                            } else if (!credited) {
                                MessageCtrl::ShowMessage(GrantQueue::kNotPaidText);
                            }
                        });
    Show(levelMoneyObj, true);
    Invoke([this] { HideLevelMoney(); }, kEffectSeconds);
    // An id without a row in the reward pool shows an amount of zero.
    const CRewardPool* row = DataMgr::GetRewardPool(id);
    const float value = row ? row->m_Value : 0.0f;
    if (levelMoneyText) {
        levelMoneyText->text =
            BonanzaHelper::GetMoneyFlag() + MoneyPanel::GetMoneyStr(BonanzaHelper::GetLocalMoney(value));
    }
}

void GameManager::OnGetMoneyCallBack(bool bSuccess, const std::optional<RewardInCustomEvent>& /*reward*/) {
    // A refused grant shows the not-paid text and plays no flying effect. A credited one flies
    // from the game over panel, or from the origin if the scene has none.
    if (!bSuccess) {
        MessageCtrl::ShowMessage(GrantQueue::kNotPaidText);
        return;
    }
    if (MoneyPanel* panel = MoneyPanel::s_Instance.get()) {
        const engine::Vector3 from = gameOverPanel ? gameOverPanel->transform().position() : engine::Vector3::Zero();
        panel->FlyEffect(from, 1, 0);
    }
}

void GameManager::HideLevelMoney() { Show(levelMoneyObj, false); }

// --- unlocks -------------------------------------------------------------------------

void GameManager::OnUnlockSomething(int lv) {
    // The stored level is a high-water mark: each level is handled once, and replaying it unlocks
    // nothing more. It is written before the unlocks are made.
    if (Prefs::GetInt(kLevelLockKey, 0) >= lv) return;
    Prefs::SetInt(kLevelLockKey, lv);
    if (lv > kSilentItemAfterLevel && !BonusSpawner::IsHasBonusItem(kSilentItem))
        BonusSpawner::SaveBonusItem(kSilentItem);
    // A bonus item takes precedence over a skin. Level 10 is in both rules: it gives an item while
    // one is free and falls through to the skin rule otherwise. Level 5 gives an item or nothing,
    // because it is neither 15 nor a multiple of 10.
    if (std::find(std::begin(kBonusUnlockLevels), std::end(kBonusUnlockLevels), lv) != std::end(kBonusUnlockLevels)) {
        const int item = BonusSpawner::GetEmptyItem();
        if (item > 0) {
            BonusSpawner::SaveBonusItem(item);
            UnlockItem(item);
            return;
        }
    }
    if (lv != kSkinUnlockLevel && lv % kSkinUnlockEvery != 0) return;
    const int skin = SkinItem::GetUnlockSkinID();
    if (skin > 0) {
        UnlockSkin(skin);
        return;
    }
    // With no skin left to unlock, a skin level gives a free bonus item instead, or nothing once
    // those have run out too.
    const int item = BonusSpawner::GetEmptyItem();
    if (item > 0) {
        BonusSpawner::SaveBonusItem(item);
        UnlockItem(item);
    }
}

void GameManager::UnlockItem(int itemID) {
    ShowObjectOf(unlockCtrl, true);
    // The player goes back to the ready state while the unlock is presented; StartGame or
    // RecoverGame ends it.
    if (player) player->InReady();
    if (unlockCtrl) unlockCtrl->UnlockItem(itemID);
}

void GameManager::UnlockSkin(int skinID) {
    Log::printc("skinid", skinID);
    SkinItem::UnlockSkin(skinID);
    // A new skin is put on at once, not merely made available.
    UpdatePlayerSkin(skinID);
    ShowObjectOf(unlockCtrl, true);
    if (player) player->InReady();
    if (unlockCtrl) unlockCtrl->UnlockSkin(skinID);
}

void GameManager::UpdatePlayerSkin(int id) {
    if (!player) return;
    if (auto* skin = player->GetComponent<PlayerSkin>()) skin->SetSkin(id);
}

// --- game over, revive, restart, next level ----------------------------------------------

void GameManager::GameOver() {
    Upload103(kStatFail, std::to_string(level));
    if (gameOverPanel) {
        gameOverPanel->gameObject().SetActive(true);
        gameOverPanel->UpdateUI();
    }
    if (SoundManager* sound = Sound()) sound->PlayGameFail();
}

void GameManager::WatchAds() {
    if (SoundManager* sound = Sound()) sound->PlayBtnClick();
    Upload103(kStatRelive, std::to_string(level));
    engine::Handle<GameManager> self(this);
    if (AdCtrl* ads = AdCtrl::instance.get()) {
        // Reviving depends on the ad controller calling back. The handle keeps a late callback
        // from touching a controller that no longer exists.
        ads->ShowContinueAds(
            [self] {
                if (self) self->Revive();
            },
            this);
    } else {
        Log::printc("revive: no ad controller");
    }
}

void GameManager::Revive() {
    ShowObjectOf(gameOverPanel, false);
    if (lastCounter) lastCounter->OpenGates();
}

void GameManager::Restart() {
    Log::printc("reward_pass_levell", level);
    isStartGame = false;
    gameObject().engine().LoadScene(kFirstSceneIndex);
    Prefs::SetInt(kRewardPassLevelKey, level);
}

void GameManager::NextLevel() {
    // The win is reported under the level just finished, so this must stay ahead of SetLevel.
    Upload103(kStatWin, std::to_string(level));
    Log::printc("NextLevel");
    SetLevel(level + 1);
    PropCtrl::AddLevelCount();
    if (levelTheme) levelTheme->NewTheme();
    if (levelGenerator) {
        // Generation runs after the level number has changed, so Level() already returns the new
        // one, and before UpdateLevelProgress, which reads the generator's levelLength.
        levelGenerator->ResetLevel();
        levelGenerator->GenerateLevel();
    }
    if (SoundManager* sound = Sound()) sound->LevelComplete();
    // Must be cleared before the refresh below, otherwise the new level would open with the
    // previous level's stages coloured as done.
    stagesCompleted = 0;
    UpdateLevelProgress();
    Prefs::SetInt(kScoreKey, score);
    Prefs::SetInt(kLevelKey, level);
}

// --- lucky draw ------------------------------------------------------------------------

void GameManager::OpenLuckyDraw() {
    if (!GameMain::IsMoneyModel() || !PropCtrl::IsSuperVersion4()) return;
    // A negative sFirstShow skips the time check; from zero upwards the draw opens only while
    // IsTimeValid holds.
    if (LuckyDrawMenu::sFirstShow >= 0 && !LuckyDrawMenu::IsTimeValid()) return;
    DrawLuckyDraw();
}

void GameManager::OpenLuckyDraw(int type) {
    // Types 1 and 2 pick their own page; anything else, including the -1 that stands for no draw,
    // lands on page 0.
    LuckyDrawMenu::sDeafultPage = type == 2 ? 2 : (type == 1 ? 1 : 0);
    gameObject().engine().LoadScene(kLuckyDrawScene);
}

void GameManager::RandomLuckyDraw() {
    if (LuckyDrawMenu::sFirstShow == 0) DrawLuckyDraw();
}

void GameManager::DrawLuckyDraw() {
    const int type = LuckyDrawCtrl::sInstance ? LuckyDrawCtrl::sInstance->GetRandomGameType() : -1;
    // Only a real pick is counted in the statistics, but the scene opens even when no type could
    // be drawn.
    if (type >= 0) Upload103(kStatLuckyDraw, "", kLuckyDrawEntrance);
    OpenLuckyDraw(type);
}

// --- panels --------------------------------------------------------------------------------

bool GameManager::ShowOpenBox() {
    // The order of the tests matters: CreateReward runs only when no warning is due and the
    // control exists, so no grid is created that would not be shown.
    if (BonanzaHelper::IsShowWarning() || !openBoxCtrl || !openBoxCtrl->CreateReward()) {
        Show(warningObj, true);
        return false;
    }
    ShowObjectOf(openBoxCtrl, true);
    return true;
}

bool GameManager::ResumeOpenBox() {
    // Unlike ShowOpenBox, a failure here is silent, since it is normal to have no saved grid at
    // start.
    if (!openBoxCtrl || !OpenBoxCtrl::HasSavedGrid() || !openBoxCtrl->RestoreGrid()) return false;
    ShowObjectOf(openBoxCtrl, true);
    return true;
}

void GameManager::OnCloseWarning() { Show(warningObj, false); }

void GameManager::ShowPiggyBank() {
    ShowObjectOf(piggyBank, true);
    if (piggyBank) piggyBank->UpdateUI();
}

void GameManager::ShowTiliPanel() {
    ShowObjectOf(tiliPanel, true);
    if (tiliPanel) tiliPanel->RefreshTili();
}

// Offered until the reward arrived; once the SDK confirmed all of its grants there is
// nothing left to offer, so it counts as arrived.
void GameManager::ShowFirstReward() {
    if (!firstRewardObj || RewardFirstCtrl::IsArrived()) return;
    if (RewardFirstCtrl::IsAllGranted()) {
        RewardFirstCtrl::MarkArrived();
        return;
    }
    Show(firstRewardObj, true);
}

void GameManager::OnShowRating() { ShowObjectOf(ratingPanel, true); }

void GameManager::HideKeyItem() {
    if (levelGenerator) levelGenerator->HideKeyItem();
}

void GameManager::RandomSpecialTexture() {
    // An empty list must be turned away first, as there would be no valid index to pick. The size
    // can serve as the upper limit only because Range leaves that limit out.
    if (!specialMat || specialTextureList.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(specialTextureList.size()));
    specialMat->SetMainTexture(specialTextureList[static_cast<size_t>(pick)]);
}

// --- reward effects ------------------------------------------------------------------------

void GameManager::ShowTreasureEffect(const std::string& text, int sprite) {
    if (!treasureEffectAni) return;
    engine::GameObject& effect = treasureEffectAni->gameObject();
    effect.SetActive(true);
    auto* amount = effect.GetComponentInChildren<engine::Text>();
    auto* icon = effect.GetComponentInChildren<engine::Image>();
    if (amount) amount->text = text;
    if (icon) {
        // An index past the end of the list leaves the icon's previous sprite in place.
        if (sprite < static_cast<int>(treasureEffectSprs.size()))
            icon->sprite = treasureEffectSprs[static_cast<size_t>(sprite)];
        // The width is measured after the new text is set, so the icon follows the current amount.
        // For a text 100 wide, x becomes -50 + (75 - 80) = -55, just left of the centred text.
        const float width = amount ? engine::TextMetrics::PreferredWidth(*amount) : 0.0f;
        engine::Vector3 place = icon->transform().localPosition();
        place.x = -0.5f * width + kTreasureIconOffset;
        icon->transform().SetLocalPosition(place);
    }
    Invoke([this] { HideTreasureEffect(); }, kEffectSeconds);
}

// The argument's type selects the effect: an int shows grouped coins with a plus sign, a float
// shows money converted to the local currency. A double matches neither overload better and will
// not compile, so write the f suffix on literals.
void GameManager::PlayTreasureEffect(int amount) {
    ShowTreasureEffect(fmt::format("+{}", foundation::NumberFormats::N0(amount)), 1);
}

void GameManager::PlayTreasureEffect(float amount) {
    ShowTreasureEffect(BonanzaHelper::GetMoneyFlag() + MoneyPanel::GetMoneyStr(BonanzaHelper::GetLocalMoney(amount)),
                       0);
}

void GameManager::HideTreasureEffect() {
    if (treasureEffectAni) treasureEffectAni->gameObject().SetActive(false);
}
