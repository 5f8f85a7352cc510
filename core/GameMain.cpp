/*
 * Brings up the game's data, SDKs and background loops once, on one object that outlives scene
 * loads, and then answers later events. Awake loads the data before InitSDK, which works out the
 * user type that the Bonanza setup and the channel recheck depend on. Two routines run on from
 * there, one polling for a late change of user type and one checking for a new day. The A/B result
 * and the forced switch both end in StorePlan, which saves the plan and refreshes the interface
 * for plan B. The two Bonanza entry points share a readiness gate and hide the banner while their
 * page is open.
 */
#include "core/GameMain.h"

#include <map>
#include <vector>

#include "ads/AdCtrl.h"
#include "core/GameManager.h"
#include "economy/DataMgr.h"
#include "economy/GrantQueue.h"
#include "economy/LDDataCtrl.h"
#include "economy/PropCtrl.h"
#include "foundation/Log.h"
#include "host/ABTestManager.h"
#include "host/BonanzaSDK.h"
#include "host/CompanySDK.h"
#include "host/CompanySDKInterfaces.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "host/CrossPromotionSdk.h"
#include "host/GlobalConfig.h"
#include "host/OZOProcessDaemonInterfaces.h"
#include "host/OZORecommenDialog.h"
#include "host/OZORecommenDialogInterfaces.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/Prefs.h"
#include "ui/MainMenu.h"

using engine::Prefs;

void GameMain::Awake() {
    // Only the object that claims the instance goes on. A duplicate is destroyed and returns
    // before any setup, so the SDKs are not initialised twice and no second pair of loops starts.
    if (!s_Instance.valid()) {
        s_Instance = this;
    } else if (s_Instance.get() != this) {
        // A reloaded first scene brings its own copy; the process keeps the first one.
        engine::Engine::Current().Destroy(gameObject());
        return;
    }
    if (auto* pointers = engine::PointerInput::Current()) pointers->multiTouchEnabled = false;
    Log::print("GameMain Init");
    gameObject().MarkSurvivesSceneLoad();
    if (!DataMgr::IsLoaded()) DataMgr::Init();
    PropCtrl::InitData();
    // Hooked up before InitData, so a day check made during that call already finds it.
    LDDataCtrl::s_OnDayChecked = &LuckyDrawCtrl::Init;
    LDDataCtrl::InitData();
    InitSDK();
    // Grants an earlier run left in the queue are settled or launched once the SDK is ready.
    GrantQueue::Pump();
    StartRoutine(DailyRefreshLoop());
}

// The order matters: BuySDK is initialised before its user type is read, for the Bonanza setup and
// for IsMoneyUser.
void GameMain::InitSDK() {
    CompanySDKInterfaces::Statistics::Init(GlobalConfig::APP_ID);
    CompanySDK::Instance().Init(false);
    CompanySDKInterfaces::BuySDK::Init(GlobalConfig::ID_45, std::to_string(GlobalConfig::CID), GlobalConfig::PRO_KEY,
                                       GlobalConfig::ACCESS_KEY, false);
    CompanySDKInterfacesBonanza::Android::Init(
        std::to_string(GlobalConfig::CID), std::to_string(GlobalConfig::DATA_CHANNEL), GlobalConfig::ID_105,
        CompanySDKInterfaces::BuySDK::GetUserType(), GlobalConfig::BONANZA_KEY, GlobalConfig::BONANZA_SECRET, false,
        false, GlobalConfig::BONANZA_KEY, GlobalConfig::BONANZA_SECRET);
    ApplyUserType(CompanySDKInterfaces::BuySDK::GetUserType());
    // Needs ApplyUserType to have run just above; a user already known as bought has nothing left
    // to recheck.
    if (!IsMoneyUser) StartRoutine(ChannelRecheckLoop());
    CompanySDKInterfaces::Statistics::SetProtocal105IdForiOS(std::to_string(GlobalConfig::ID_105));
    engine::Engine::Current().CreateObject(kAdCtrlObjectName).AddComponent<AdCtrl>();
    CompanySDKInterfaces::Statistics::Upload103Statistics(GameManager::kStatFunID, kStatEnter, "", "", "");
    InitRecommendDialog();
    if (PropCtrl::s_SecondDay) CompanySDKInterfaces::BuySDK::AFStaitistic("", "", kStatNextDay);
    InitABTest();
    CrossPromotionSdk::Instance();
}

void GameMain::ApplyUserType(int userType) {
    if (IsCommonUserType(userType)) {
        IsMoneyUser = false;
        Log::print("user type = common");
    } else {
        IsMoneyUser = true;
        Log::print("user type = buy sdk");
    }
}

// Rereads the type and may move the flag either way; it does not touch the menu.
void GameMain::UpdateChannel() { ApplyUserType(CompanySDKInterfaces::BuySDK::GetUserType()); }

void GameMain::InitRecommendDialog() {
    // The dialog singleton keeps this callback, possibly for longer than this object lives, so it
    // holds a handle and checks it instead of capturing a bare this.
    engine::Handle<GameMain> self(this);
    OZORecommenDialog::Instance().OnEnterGameByRecommenDialog = [self] {
        if (self.valid()) self->OnEnterGameByRecommenDialog();
    };
    OZORecommenDialogInterfaces::EnableLog(false);
    OZORecommenDialogInterfaces::Set103ProtocolFunID(std::to_string(GlobalConfig::ID_103));
    OZORecommenDialogInterfaces::SetRecommenDialogShowIntervalTime1(kRecommendFirstIntervalMinutes);
    OZORecommenDialogInterfaces::SetRecommenDialogShowIntervalTime2(kRecommendSecondIntervalMinutes);
    OZOProcessDaemonInterfaces::SetFunction(kRecommendDaemonKey, true);
}

void GameMain::OnEnterGameByRecommenDialog() {
    // The count includes the present entry, so the first one is stored and reported as 1.
    const int count = Prefs::GetInt(kRecommendCountKey, 0) + 1;
    Prefs::SetInt(kRecommendCountKey, count);
    CompanySDKInterfaces::Statistics::Upload103Statistics(GameManager::kStatFunID, kStatRecommendEntry,
                                                          std::to_string(count), "", "");
}

void GameMain::InitABTest() {
    CompanySDKInterfaces::ABTest::EnableLog(false);
    // A stored plan is final for the test: 0, also read when the key is missing, means undecided,
    // and anything else skips the fetch.
    if (Prefs::GetInt(kGameVersionKey, 0) <= kLastVersionWithoutABTest || Prefs::GetInt(kABPlanKey, 0) != 0) return;
    std::vector<int> sids{kABTestId};
    std::map<std::string, std::string> defaults{{kABParameter, kABDefault}};
    engine::Handle<GameMain> self(this);
    ABTestManager::Instance().Init(GlobalConfig::CID, GlobalConfig::ID_105, std::move(sids), std::move(defaults),
                                   [self](bool success) {
                                       if (self.valid()) self->OnFetchFinishAction(success);
                                   });
}

void GameMain::OnFetchFinishAction(bool success) {
    // Checked again because SwitchBPlan may have stored a plan while the fetch was running, and a
    // late result must not overwrite it.
    if (Prefs::GetInt(kABPlanKey, 0) != 0) return;
    // A failed fetch ends in plan A, as does any value other than kABPlanBValue.
    int plan = kPlanA;
    if (success) {
        const std::string value = ABTestManager::Instance().GetStringValue(kABParameter);
        Log::print("AbTest result", value);
        if (value == kABPlanBValue) plan = kPlanB;
    }
    StorePlan(plan);
}

// Unlike the fetch result, this replaces whatever plan is already stored.
void GameMain::SwitchBPlan() { StorePlan(kPlanB); }

void GameMain::StorePlan(int plan) {
    // Saved before the interface is refreshed, so code that reads the plan during the refresh sees
    // the new one. Plan A needs no refresh and stops here.
    Prefs::SetInt(kABPlanKey, plan);
    if (plan != kPlanB) return;
    UpdateMainMenu();
    if (GameManager::instance.valid()) GameManager::instance->HideKeyItem();
}

void GameMain::UpdateMainMenu() {
    // The plan or the user type can change while no menu exists; then there is nothing to redraw.
    if (!GameManager::instance.valid() || !GameManager::instance->menuPanel.valid()) return;
    if (auto* menu = GameManager::instance->menuPanel->GetComponent<MainMenu>()) menu->UpdateUser();
}

// Polls at most kChannelChecks times, the first time without a delay. When the type turns from
// common to bought, it sets the flag, refreshes the menu and ends, so it refreshes the menu at
// most once.
engine::Routine GameMain::ChannelRecheckLoop() {
    for (int i = 0; i < kChannelChecks; ++i) {
        if (IsCommonUserType(CompanySDKInterfaces::BuySDK::GetUserType())) {
            IsMoneyUser = false;
        } else if (!IsMoneyUser) {
            IsMoneyUser = true;
            UpdateMainMenu();
            co_return;
        }
        co_await engine::WaitForSeconds(kChannelCheckSeconds);
    }
}

// Checks before the first wait and has no exit of its own, so it goes on for as long as the
// routine is kept running.
engine::Routine GameMain::DailyRefreshLoop() {
    for (;;) {
        LDDataCtrl::CheckRefreshDay();
        co_await engine::WaitForSeconds(kDailyRefreshSeconds);
    }
}

bool GameMain::OpenBonanzaAllowed() {
    Log::print("bonanza OnShowBonanza");
    if (CompanySDKInterfacesBonanza::IsSDKReady()) return true;
    Log::print("bonanza not open");
    return false;
}

void GameMain::OnShowBonanza() {
    // Refused before the banner is hidden; otherwise it would stay hidden, with no page whose
    // callback could bring it back.
    if (!OpenBonanzaAllowed()) return;
    if (AdCtrl::instance.valid()) AdCtrl::instance->ShowBannerAd(false);
    BonanzaSDK::Instance()->OpenCashOut([] {
        // Looks the ad controller up again, since the one seen at opening may be gone by the time
        // this runs.
        if (AdCtrl::instance.valid()) AdCtrl::instance->ShowBannerAd(true);
    });
    // Logged when OpenCashOut returns, independently of the callback that restores the banner.
    BonanzaSDK& sdk = *BonanzaSDK::Instance();
    Log::print(sdk.GetCash(), sdk.GetCoin(), sdk.GetCurrencyFlag());
}

// Handles the gate and the banner as OnShowBonanza does, but opens the detail page and logs no
// balances.
void GameMain::OnShowBonanza2() {
    if (!OpenBonanzaAllowed()) return;
    if (AdCtrl::instance.valid()) AdCtrl::instance->ShowBannerAd(false);
    BonanzaSDK::Instance()->OpenDetail([] {
        if (AdCtrl::instance.valid()) AdCtrl::instance->ShowBannerAd(true);
    });
}
