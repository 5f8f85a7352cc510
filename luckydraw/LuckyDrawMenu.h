#pragma once
// The lucky-draw scene's menu: the three game tabs along the bottom with their
// selection marker, the home button back to the game, and the page to open. It also
// remembers when the player last came or left, so a start line opens the scene by
// itself again only after five minutes.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

class SlotMachine;
class SpinWheel;
class GGKPanel;
class LDGetRewardPanel;

class LuckyDrawMenu : public engine::Component {
public:
    static constexpr double kReopenSeconds = 300;
    static constexpr float kDefaultPanelWidth = 1080;
    static constexpr const char* kGameScene = "Game";

    engine::Handle<engine::Button> lhjBtn;
    engine::Handle<engine::Button> zzpBtn;
    engine::Handle<engine::Button> ggkBtn;
    engine::Handle<engine::Button> homeBtn;
    engine::Handle<engine::GameObject> selPartObj;
    engine::Handle<engine::GameObject> leftSplitObj;
    engine::Handle<engine::GameObject> rightSplitObj;
    engine::Handle<engine::Animator> bottomSelAni;
    engine::Handle<engine::GameObject> bottomPart;
    engine::Handle<SlotMachine> lhjGamePanel;
    engine::Handle<SpinWheel> zzpGamePanel;
    engine::Handle<GGKPanel> ggkGamePanel;
    engine::Handle<LDGetRewardPanel> getRewardPanel;

    float panelWidth = kDefaultPanelWidth;
    int selPartIndex = -1;

    inline static engine::Handle<LuckyDrawMenu> sInstance;
    // The page to open (0 slot machine, 1 prize wheel, 2 scratch cards); -1 none.
    inline static int sDeafultPage = -1;
    // -1 until the scene has been shown once in this run, then 1.
    inline static int sFirstShow = -1;
    // Seconds since 1970 UTC when the scene was last opened or left; 0 never.
    inline static int64_t lastShowTime = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsInSpining() const;
    void OnSelLhj();
    void OnSelZzp();
    void OnSelGgk();
    void HideGamePanel();
    // Shows, credits and counts the win of reward row `rewardID`.
    void ShowGetRewardPanel(int rewardID);
    void OnClickHome();
    void ShowBtns(bool bShow);

    // More than 300 seconds have passed since the player last came to or left the scene.
    static bool IsTimeValid();
    static int64_t NowSeconds();

private:
    void Select(int index);
};
