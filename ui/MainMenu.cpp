/*
 * Drives the main menu: Start wires the buttons, hooks stamina changes, opens the start-up panels
 * that are due and draws the bar and the entrances. Clicks open a panel, call the current
 * MenuFlow, or hand over to an SDK, a web page or another scene. The stamina bar runs as a loop:
 * RefreshTili adds what has refilled and starts TiliCountdown while the bar is not full, and the
 * countdown calls RefreshTili again once it reaches zero.
 */
#include "ui/MainMenu.h"

#include <string>

#include "ads/AdCtrl.h"
#include "economy/BonanzaHelper.h"
#include "economy/KeyUICtrl.h"
#include "economy/MoneyPanel.h"
#include "economy/PiggyBank.h"
#include "economy/PropCtrl.h"
#include "economy/TiliCtrl.h"
#include "economy/TiliPanel.h"
#include "foundation/Log.h"
#include "gameplay/SoundManager.h"
#include "host/BonanzaSDK.h"
#include "host/CompanySDKInterfaces.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "host/CrossPromotionWidget.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "ui/MenuFlow.h"
#include "ui/MenuLinks.h"
#include "ui/SkinPanel.h"

namespace {
// The first-login reward's flag (0 until it was collected).
constexpr const char* kFirstOnlyRewardKey = "first_only_reward2";

// The listener keeps a handle instead of the reference, so a click that arrives after the menu is
// destroyed does nothing.
template <class F>
void Bind(const engine::Handle<engine::Button>& button, MainMenu& menu, F action) {
    if (!button) return;
    const engine::Handle<MainMenu> self(&menu);
    button->onClick.AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}
}  // namespace

void MainMenu::Start() {
    BindButtons();
    const engine::Handle<MainMenu> self(this);
    // The hook is static and can outlive this object, so it checks its handle on each call and
    // OnDestroy clears it. A gain also redraws the bar; a loss only goes to the floating text.
    TiliCtrl::s_ShowTiliChange = [self](int change) {
        if (!self) return;
        self->AddTiliAni(change);
        if (change > 0) self->RefreshTili();
    };
    if (tiliBar) tiliBar->gameObject().SetActive(PropCtrl::IsSuperVersion4());
    CheckFinishTask();
    // The default of 1 makes a first launch count as not yet shown. The flag is cleared only for a
    // money user, so someone who becomes one later still gets the help panel once.
    if (engine::Prefs::GetInt(kNewbieShowKey, 1) == 1 && Money()) {
        engine::Prefs::SetInt(kNewbieShowKey, 0);
        if (helpPanel) helpPanel->SetActive(true);
    }
    if (recommendObj) {
        auto* widget = recommendObj->GetComponent<CrossPromotionWidget>();
        if (IsShowRecommend()) {
            recommendObj->SetActive(true);
            if (widget) widget->UpdateUI(kRecommendShowType);
        } else if (widget) {
            widget->HideObj();
        }
    }
    if (challengeBtn) challengeBtn->gameObject().SetActive(PiggyBank::GetTaskStarID() > 0);
    if (AdCtrl::instance) AdCtrl::instance->ShowBannerAd(true);
    RefreshTili();
    UpdateUser();
    ShowStartWarning();
    started_ = true;
}

// The flag is set only after ShowWarning reports success, so a scene without the notice leaves it
// due for the next menu.
void MainMenu::ShowStartWarning() {
    if (!Money() || !BonanzaHelper::IsShowWarning2() || isShowWarning) return;
    MenuFlow* game = MenuFlow::current.get();
    if (!game || !game->ShowWarning()) return;
    isShowWarning = true;
}

void MainMenu::OnDestroy() { TiliCtrl::s_ShowTiliChange = nullptr; }

void MainMenu::BindButtons() {
    Bind(settingBtn, *this, &MainMenu::OnClickSetting);
    for (const auto* button : {&helpBtn, &helpBtn2, &helpBtn3}) Bind(*button, *this, &MainMenu::OnClickHelp);
    for (const auto* button : {&challengeBtn, &challengeBtn2}) Bind(*button, *this, &MainMenu::OnClickChallenge);
    for (const auto* button : {&skinBtn, &skinBtn2}) Bind(*button, *this, &MainMenu::OnClickSkin);
    for (const auto* button : {&cashOutBtn, &cashOutBtn2}) Bind(*button, *this, &MainMenu::OnClickCashOut);
    for (const auto* button : {&termsBtn, &termsBtn2}) Bind(*button, *this, &MainMenu::OnClickTerms);
    for (const auto* button : {&ldBtn, &ldBtn2}) Bind(*button, *this, &MainMenu::OnShowLDGame);
}

void MainMenu::PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBtnClick();
}

void MainMenu::Show(const engine::Handle<engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// The first reward takes precedence over the piggy bank, and one call opens at most one of them.
// While the first reward is uncollected but the BonanzaSDK update has not succeeded, the piggy
// bank may still open.
void MainMenu::CheckFinishTask() {
    const bool money = Money();
    BonanzaSDK* bonanza = BonanzaSDK::Instance();
    if (engine::Prefs::GetInt(kFirstOnlyRewardKey, 0) == 0 && bonanza && bonanza->IsUpdateSuccess() && money) {
        if (MenuFlow::current) MenuFlow::current->ShowFirstReward();
    } else if (PiggyBank::IsHasReward() && money && !PropCtrl::IsMaskPiggy()) {
        OnClickChallenge();
    }
}

void MainMenu::OnClickSetting() {
    PlayButtonSound();
    if (settingPanel) settingPanel->SetActive(true);
}

void MainMenu::OnClickHelp() {
    PlayButtonSound();
    if (helpPanel) helpPanel->SetActive(true);
}

void MainMenu::OnCloseHelp() {
    PlayButtonSound();
    if (helpPanel) helpPanel->SetActive(false);
}

void MainMenu::OnClickSkin() {
    PlayButtonSound();
    if (!skinPanel) return;
    skinPanel->gameObject().SetActive(true);
    skinPanel->UpdateUI();
}

void MainMenu::OnClickChallenge() {
    PlayButtonSound();
    if (MenuFlow::current) MenuFlow::current->ShowPiggyBank();
}

void MainMenu::OnClickCashOut() {
    PlayButtonSound();
    if (!CompanySDKInterfacesBonanza::IsSDKReady()) return;
    BonanzaSDK* bonanza = BonanzaSDK::Instance();
    if (!bonanza) return;
    // The checks above come first because the exit callback is what restores the banner: a return
    // after hiding it would leave it off with no exit to follow.
    if (AdCtrl::instance) AdCtrl::instance->ShowBannerAd(false);
    // Captures nothing and looks AdCtrl up again, so it does not depend on this menu still
    // existing at exit.
    const auto onBonanzaExit = [] {
        if (AdCtrl::instance) AdCtrl::instance->ShowBannerAd(true);
    };
    if (PropCtrl::IsSuperVersion4()) {
        bonanza->OpenGiftCard(onBonanzaExit);
    } else {
        bonanza->OpenCashOut(onBonanzaExit);
    }
}

void MainMenu::OnClickTerms() {
    PlayButtonSound();
    engine::Application::OpenURL(MenuLinks::Get().termsUrl);
}

void MainMenu::OnShowLDGame() {
    CompanySDKInterfaces::Statistics::Upload103Statistics(CompanySDKInterfaces::Statistics::kGameFunID, kStatLuckyDraw,
                                                          "", kLuckyDrawEntrance, "");
    // The page is handed over in a static, which survives the scene change, so it is set before
    // the load.
    LuckyDrawMenu::sDeafultPage = 0;
    gameObject().engine().LoadScene(kLuckyDrawScene);
}

// For a money user the mask swaps helpBtn for helpBtn2 and helpBtn3 and hides the piggy bank
// buttons, while isNew adds the lucky draw and drops the key counter. For anyone else each control
// handled here is hidden. Settings, skins and terms are not touched.
void MainMenu::UpdateUser() {
    const bool money = Money();
    const bool isNew = PropCtrl::IsSuperVersion4();
    const bool mask = PropCtrl::IsMaskPiggy();
    Show(challengeBtn, money && !mask);
    Show(challengeBtn2, money && !mask);
    Show(helpBtn, money && !mask);
    Show(cashOutBtn, money);
    Show(cashOutBtn2, money);
    if (MoneyPanel::s_Instance) MoneyPanel::s_Instance->gameObject().SetActive(money);
    Show(ldBtn, money && isNew);
    Show(ldBtn2, money && isNew);
    if (MenuFlow::current) MenuFlow::current->ShowKeyCounter(money && !RunRules::IsABBPlan() && !isNew);
    Show(helpBtn2, money && mask);
    Show(helpBtn3, money && mask);
}

void MainMenu::UpdateUI() {
    if (AdCtrl::instance) AdCtrl::instance->ShowBannerAd(true);
    UpdateUser();
}

void MainMenu::HideRecommand() {
    if (recommendObj) recommendObj->SetActive(false);
}

bool MainMenu::IsShowRecommend() const {
    return Money() && MenuFlow::current && MenuFlow::current->Level() > kRecommendAboveLevel;
}

// The amount TryAddTili returns is added to the stock here, before the text is built. With
// s_CurTili at 29 the text reads "29/30", the bar takes its taller size and the countdown starts;
// at 30 or more the countdown stops and its text is cleared.
void MainMenu::RefreshTili() {
    if (!PropCtrl::IsSuperVersion4()) return;
    const int added = TiliCtrl::TryAddTili();
    if (added > 0) {
        Log::printc("tili add ", added);
        PropCtrl::AddTili(added);
        AddTiliAni(added);
    }
    Log::printc(PropCtrl::s_CurTili, added, "count");
    if (tiliText) tiliText->text = std::to_string(PropCtrl::s_CurTili) + "/" + std::to_string(kTiliCapacity);
    if (PropCtrl::s_CurTili < kTiliCapacity) {
        if (tiliBar) tiliBar->SetSizeDelta(kTiliBarWithCountdown);
        StartTiliTimer();
    } else {
        if (tiliBar) tiliBar->SetSizeDelta(kTiliBarFull);
        ClearTiliTimer();
        if (refreshTiliText) refreshTiliText->text.clear();
    }
}

// Stopping first keeps a single countdown running however often RefreshTili is called.
void MainMenu::StartTiliTimer() {
    ClearTiliTimer();
    refreshTiliTimer = StartRoutine(TiliCountdown());
}

void MainMenu::ClearTiliTimer() {
    StopRoutine(refreshTiliTimer);
    refreshTiliTimer = {};
}

engine::Routine MainMenu::TiliCountdown() {
    while (true) {
        // The remaining time is asked for again on each pass instead of being counted down here,
        // so late frames add no drift to the text.
        const int rest = TiliCtrl::GetRewardLeftTime();
        if (refreshTiliText) refreshTiliText->text = GetLeftTimeStr(rest);
        if (rest <= 0) {
            co_await engine::WaitForSeconds(kRefreshAfterZeroSeconds);
            // RefreshTili starts the next countdown, which stops this one: leave first.
            const engine::Handle<MainMenu> self(this);
            // The handle covers the menu being destroyed before the call runs. If the stock is
            // still below capacity, RefreshTili starts a new countdown, which tries again after
            // its own wait at zero.
            Invoke(
                [self] {
                    if (self) self->RefreshTili();
                },
                0);
            co_return;
        }
        co_await engine::WaitForSeconds(kCountdownSeconds);
    }
}

std::string MainMenu::GetLeftTimeStr(int restSecond) { return TiliPanel::GetLeftTimeStr(restSecond); }

// to_string already writes the minus, so only the other values get a sign: 5 gives "+5" and -5
// gives "-5". A change of exactly 1 shows nothing.
void MainMenu::AddTiliAni(int x) {
    if (!PropCtrl::IsSuperVersion4() || x == 1 || !addTiliAni) return;
    // Built by appending: GCC 12 misreads "+" + text as an overlapping copy.
    std::string change = x < 0 ? "" : "+";
    change.append(std::to_string(x));
    addTiliAni->text = change;
    addTiliAni->gameObject().SetActive(true);
    const engine::Handle<MainMenu> self(this);
    Invoke(
        [self] {
            if (self) self->HideAddTiliAni();
        },
        kAddTiliAniSeconds);
}

void MainMenu::HideAddTiliAni() {
    if (addTiliAni) addTiliAni->gameObject().SetActive(false);
}
