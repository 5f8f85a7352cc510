#pragma once
// The controller of the game scene: keeps the level, the score and the stages passed,
// and turns the road's events (gates, start line, finish) into the flow of the game:
// starting play, stage counting, rewards and unlocks, game over, revive, the next
// level, restarts and the automatic lucky draw.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "gameplay/LevelFlow.h"
#include "host/CompanySDKInterfaces.h"
#include "host/RewardInCustomEvent.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "ui/MenuFlow.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Material;
class Sprite;
class Text;
class Texture2D;
}  // namespace engine

class GameOverPanel;
class KeyUICtrl;
class LevelGenerator;
class LevelTheme;
class OpenBoxCtrl;
class PiggyBank;
class Player;
class PlayerControl;
class PropStyleData;
class RatingPanel;
class ScoreCounter;
class TiliPanel;
class UnLockCtrl;

class GameManager : public Singleton<GameManager>, public LevelFlow, public MenuFlow {
public:
    // Persisted keys.
    static constexpr const char* kLevelKey = "level";
    static constexpr const char* kScoreKey = MenuFlow::kScoreKey;
    static constexpr const char* kRewardPassLevelKey = "reward_pass_level";
    static constexpr const char* kLevelLockKey = "levellock_level";

    static constexpr int kStageCount = 3;
    static constexpr int kSpecialLevelEvery = 5;
    static constexpr int kTargetFrameRate = 60;
    static constexpr double kFixedStepSeconds = 0.014285714;
    static constexpr float kEffectSeconds = 1;
    static constexpr engine::Vector3 kPlayerStart{0, 0, -2};

    // Unlock rules.
    static constexpr int kBonusUnlockLevels[] = {5, 10, 20, 40, 25};
    static constexpr int kSkinUnlockLevel = 15;
    static constexpr int kSkinUnlockEvery = 10;
    static constexpr int kSilentItem = 5;
    static constexpr int kSilentItemAfterLevel = 25;

    // Statistics.
    static constexpr int kStatFunID = CompanySDKInterfaces::Statistics::kGameFunID;
    static constexpr const char* kStatWin = "hauler_game_win";
    static constexpr const char* kStatFail = "hauler_game_fail";
    static constexpr const char* kStatRelive = "hauler_game_relive";
    static constexpr const char* kStatLuckyDraw = "lhj_show";
    static constexpr const char* kLuckyDrawEntrance = "3";
    static constexpr const char* kLuckyDrawScene = "LuckyDrawScene";
    static constexpr int kFirstSceneIndex = 0;

    // Treasure effect layout: the icon sits left of the centred amount text.
    static constexpr float kTreasureIconOffset = 75 - 80;

    // The controller of the loaded game scene. The game reaches it by this name, so the
    // field stays beside the singleton base's own handle (which it hides here): it is
    // set in OnCreate, right after the base registered the instance, and cleared in
    // OnRelease, when the base lets it go.
    inline static engine::Handle<GameManager> instance;

    int stagesCompleted = 0;
    int level = 1;
    int score = 0;
    bool isStartGame = false;
    engine::Handle<ScoreCounter> lastCounter;
    engine::Handle<LevelGenerator> levelGenerator;
    engine::Handle<Player> player;
    engine::Handle<LevelTheme> levelTheme;

    // Scene references.
    engine::Handle<GameOverPanel> gameOverPanel;
    engine::Handle<engine::GameObject> menuPanel;
    engine::Handle<engine::GameObject> gamePanel;
    engine::Handle<engine::GameObject> startButton;
    engine::Handle<engine::Text> currentLevelText;
    engine::Handle<engine::Text> nextLevelText;
    std::vector<engine::Handle<engine::Image>> stageProgress;
    engine::Color completedColor{1, 0.78f, 0.1f, 1};
    engine::Color unCompleteColor{1, 1, 1, 0.5f};
    engine::Handle<engine::Text> scoreText;
    engine::Handle<KeyUICtrl> keyUICtrl;
    engine::Handle<engine::Animator> menuAnim;
    engine::Handle<engine::Animator> scoreAnim;
    engine::Handle<engine::Animator> curLvlAnim;
    engine::Handle<engine::Animator> nextLvlAnim;
    std::vector<engine::Handle<engine::Animator>> stageAnims;
    engine::Handle<PlayerControl> playerControl;
    engine::Handle<OpenBoxCtrl> openBoxCtrl;
    engine::Handle<PiggyBank> piggyBank;
    engine::Handle<UnLockCtrl> unlockCtrl;
    engine::Handle<engine::GameObject> firstRewardObj;
    engine::Handle<engine::GameObject> levelMoneyObj;
    engine::Handle<RatingPanel> ratingPanel;
    engine::Handle<TiliPanel> tiliPanel;
    engine::Handle<engine::Text> levelMoneyText;
    engine::Handle<engine::GameObject> warningObj;
    engine::Handle<engine::GameObject> specialLevelObj;
    std::shared_ptr<engine::Material> specialMat;
    std::vector<std::shared_ptr<engine::Texture2D>> specialTextureList;
    // The effect object carries the amount text and the icon among its children.
    engine::Handle<engine::Animator> treasureEffectAni;
    std::vector<std::shared_ptr<engine::Sprite>> treasureEffectSprs;  // 0 cash, 1 coins

    int Level() const override { return level; }
    void SetLevel(int value);
    int Score() const { return score; }
    void SetScore(int value);

    void Start() override;

    void StartGame() override;
    bool IsStartGame() const override { return isStartGame; }
    bool IsReadyGame() const override;
    void RecoverGame() override;
    void ShowStartButton() override;
    void TryShowEffect() override;
    void StageCompleted() override;
    void GameOver() override;
    void WatchAds();
    void Revive();
    void Restart();
    void NextLevel() override;
    void OnNextLevelBYGM() { NextLevel(); }
    void GetGoldLevelReward(int lv);
    static bool HasLevelReward(int lv);
    bool HasRewardAtLevel(int lv) const override { return HasLevelReward(lv); }
    static bool IsHasPlanBReward(int lv);
    void OnGetMoneyCallBack(bool bSuccess, const std::optional<RewardInCustomEvent>& reward);
    void OnUnlockSomething(int lv);
    void UnlockItem(int itemID);
    void UnlockSkin(int skinID);
    void UpdatePlayerSkin(int id) override;
    void OpenLuckyDraw();
    void OpenLuckyDraw(int type);
    void RandomLuckyDraw();
    // Opens the treasure grid; false (the warning shows instead) when no grid can open.
    bool ShowOpenBox() override;
    // Shows a grid that was open when the game last stopped; false when there is none.
    bool ResumeOpenBox();
    void OnCloseWarning();
    void ShowPiggyBank() override;
    void ShowTiliPanel();
    void ShowFirstReward() override;
    void OnShowRating();
    void HideKeyItem();
    void RandomSpecialTexture() override;
    void PlayTreasureEffect(int amount) override;
    void PlayTreasureEffect(float amount) override;
    void HideLevelMoney();
    void HideTreasureEffect();
    void UpdateLevelProgress();

    // What the road reports (LevelFlow) and the panels ask (MenuFlow) beyond the above.
    bool IsOpenBoxShowing() const override;
    void GateReached(ScoreCounter& counter) override;
    void PropCounted() override;
    void KeyPicked() override;
    void ShowKeyCounter(bool visible) override;
    bool ShowWarning() override;

protected:
    void OnCreate() override;
    void OnRelease() override;

private:
    void GrantLevelReward(int id);
    // Draws the game page of an automatic opening and opens the lucky-draw scene.
    void DrawLuckyDraw();
    void ShowTreasureEffect(const std::string& text, int sprite);
    static bool IsActiveAndEnabled(const engine::Handle<engine::Animator>& animator);
};
