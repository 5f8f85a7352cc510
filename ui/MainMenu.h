#pragma once
// The main menu over the road each time the game scene loads, until the first drag on
// the touch area starts play: the entrances to settings, help, skins, the piggy bank,
// cash-out, the lucky draw and the terms page, the stamina bar with its refill
// countdown, and the cross-promotion slot. Which entrances show depends on the
// money-user flag, the A/B plan and the install version (UpdateUser).
#include <string>

#include "host/RunRules.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class SkinPanel;

class MainMenu : public engine::Component {
public:
    static constexpr const char* kNewbieShowKey = "newbie_show";
    static constexpr int kTiliCapacity = 30;
    static constexpr engine::Vector2 kTiliBarWithCountdown{228, 100};
    static constexpr engine::Vector2 kTiliBarFull{228, 80};
    static constexpr float kCountdownSeconds = 0.2f;
    static constexpr float kRefreshAfterZeroSeconds = 1;
    static constexpr float kAddTiliAniSeconds = 0.5f;
    static constexpr int kRecommendAboveLevel = 5;
    // How the menu asks the cross-promotion widget to show.
    static constexpr int kRecommendShowType = 2;
    static constexpr const char* kStatLuckyDraw = "lhj_show";
    static constexpr const char* kLuckyDrawEntrance = "1";
    static constexpr const char* kLuckyDrawScene = "LuckyDrawScene";

    // The start-up warning was shown in this process.
    inline static bool isShowWarning = false;

    engine::Handle<engine::Button> settingBtn, helpBtn, helpBtn2, helpBtn3;
    engine::Handle<engine::Button> challengeBtn, challengeBtn2;  // piggy bank
    engine::Handle<engine::Button> skinBtn, skinBtn2;
    engine::Handle<engine::Button> cashOutBtn, cashOutBtn2;
    engine::Handle<engine::Button> termsBtn, termsBtn2;
    engine::Handle<engine::Button> ldBtn, ldBtn2;  // lucky draw
    engine::Handle<engine::GameObject> settingPanel;
    engine::Handle<engine::GameObject> helpPanel;
    engine::Handle<SkinPanel> skinPanel;
    // The cross-promotion widget's slot; it stays hidden while no widget is placed in it.
    engine::Handle<engine::GameObject> recommendObj;
    engine::Handle<engine::RectTransform> tiliBar;
    engine::Handle<engine::Text> tiliText;
    engine::Handle<engine::Text> refreshTiliText;
    engine::Handle<engine::Text> addTiliAni;
    engine::RoutineHandle refreshTiliTimer;

    void Start() override;
    void OnDestroy() override;

    void OnClickSetting();
    void OnClickHelp();
    void OnCloseHelp();
    void OnClickSkin();
    void OnClickChallenge();
    void OnClickCashOut();
    void OnClickTerms();
    void OnShowLDGame();
    // Applies the visibility rules for the money-user flag, the plan and the version.
    virtual void UpdateUser();
    void UpdateUI();
    void HideRecommand();
    // Money user and level above 5.
    bool IsShowRecommend() const;
    void RefreshTili();
    void AddTiliAni(int x);
    void StartTiliTimer();
    void ClearTiliTimer();
    static std::string GetLeftTimeStr(int restSecond);

private:
    void BindButtons();
    static bool Money() { return RunRules::IsMoneyModel(); }
    void CheckFinishTask();
    // A money user whose treasure rows are spent is told so, once per process.
    void ShowStartWarning();
    engine::Routine TiliCountdown();
    void HideAddTiliAni();
    static void PlayButtonSound();
    // Entrances with a persisted scene state: SetActive only when it changes.
    static void Show(const engine::Handle<engine::Button>& button, bool shown);
    bool started_ = false;
};
