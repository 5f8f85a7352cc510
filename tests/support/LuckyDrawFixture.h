#pragma once
// The lucky-draw scene against the simulated cash-out service: the real tables, the
// lucky-draw store on its first day, a service that is ready at once, and helpers that
// open a page, tap widgets by name and read the account's history.
#include <string>
#include <vector>

#include "economy/JsonDataMgr.h"
#include "economy/LDDataCtrl.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "host/GlobalConfig.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/hostapp/CashOutAccount.h"
#include "scenes/LuckyDrawPanels.h"
#include "scenes/LuckyDrawScene.h"
#include "scenes/SceneCatalog.h"
#include "support/HostFixture.h"

namespace ldtest {

class LuckyDrawFixture : public hosttest::HostFixture {
protected:
    LuckyDrawFixture() {
        engine.SetTargetFrameRate(60);
        engine::Random::InitState(5);
        engine.RegisterScene(scenes::kGameScene, scenes::kGameSceneIndex, [](engine::Engine&) {});
        engine.RegisterScene(scenes::kLuckyDrawScene, scenes::kLuckyDrawSceneIndex, scenes::BuildLuckyDrawScene);
    }

    // The service (ready at once), the tables and the store's first day.
    void StartServices(hostapp::HostConfig config = {}) {
        if (!config.bonanza.readyAfterSeconds) config.bonanza.readyAfterSeconds = 0;
        StartHost(config);
        InitSdk();
        JsonDataMgr::Init();
        LDDataCtrl::s_OnDayChecked = &LuckyDrawCtrl::Init;
        LDDataCtrl::InitData();
    }
    static void InitSdk() {
        CompanySDKInterfacesBonanza::Android::Init("457", "449", GlobalConfig::ID_105, 3, GlobalConfig::BONANZA_KEY,
                                                   GlobalConfig::BONANZA_SECRET, false, false,
                                                   GlobalConfig::BONANZA_KEY, GlobalConfig::BONANZA_SECRET);
    }

    LuckyDrawMenu& Open(int page) {
        LuckyDrawMenu::sDeafultPage = page;
        engine.LoadSceneNow(scenes::kLuckyDrawScene);
        StepFrames(2);
        return *LuckyDrawMenu::sInstance;
    }

    bool Shown(const std::string& name) {
        engine::GameObject* object = engine.Find(name);
        return object && object->activeInHierarchy();
    }
    std::string TextOf(const std::string& name) {
        engine::GameObject* object = engine.Find(name);
        const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // A mouse click in the middle of the widget, as a player would.
    void Tap(const std::string& name) {
        engine::GameObject* object = engine.Find(name);
        ASSERT_NE(object, nullptr) << name;
        const engine::Vector2 middle = object->GetComponent<engine::RectTransform>()->worldRect().center();
        pointer.PointerDown(0, middle);
        StepFrames(1);
        pointer.PointerUp(0, middle);
        StepFrames(1);
    }

    // The credits the account holds, by reward row id, oldest first.
    std::vector<int> Credited() {
        std::vector<int> ids;
        if (auto* account = host->cashOut().account()) {
            for (const auto& entry : account->History()) {
                if (entry.ok && (entry.type == hostapp::CashOutAccount::kCash || entry.type == hostapp::CashOutAccount::kCoin)) {
                    ids.push_back(entry.event);
                }
            }
        }
        return ids;
    }
    static int TodayCount(int rewardID) { return LDDataCtrl::s_TodayRewardPoolCount[static_cast<size_t>(rewardID - 1)]; }

    engine::PointerInput pointer{engine};
};

}  // namespace ldtest
