#pragma once
// The game scene of a money user against the simulated cash-out SDK, ready at once:
// for the reward panels that pay through the SDK (piggy bank, first-login reward).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameMain.h"
#include "economy/DataMgr.h"
#include "economy/FeatureSettings.h"
#include "economy/PropCtrl.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "host/GlobalConfig.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/hostapp/CashOutAccount.h"
#include "scenes/GameScene.h"
#include "scenes/SceneCatalog.h"
#include "support/HostFixture.h"
#include "ui/MainMenu.h"

class RewardSceneTest : public hosttest::HostFixture {
protected:
    RewardSceneTest() {
        engine.SetTargetFrameRate(20);
        GameMain::IsMoneyUser = true;
        engine::Prefs::SetInt(MainMenu::kNewbieShowKey, 0);  // the first help was seen
        engine::DeviceClock::StartAt(engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0, engine::DateTimeKind::Local),
                                     [this] { return engine.frameTime() + clockAheadSeconds; });
    }
    ~RewardSceneTest() override {
        GameMain::IsMoneyUser = false;
        engine::DeviceClock::UseSystemClock();
    }

    // Starts the host with `config` (a cash-out SDK ready at once), then loads the game
    // scene with the tables and progress of a start.
    void LoadGame(hostapp::HostConfig config = {}) {
        if (!config.bonanza.readyAfterSeconds) config.bonanza.readyAfterSeconds = 0;
        StartHost(config);
        CompanySDKInterfacesBonanza::Android::Init("457", "449", GlobalConfig::ID_105, 3, GlobalConfig::BONANZA_KEY,
                                                   GlobalConfig::BONANZA_SECRET, false, false,
                                                   GlobalConfig::BONANZA_KEY, GlobalConfig::BONANZA_SECRET);
        engine::Random::InitState(1);
        if (DataMgr::s_LevelDataList.empty()) DataMgr::Init();
        PropCtrl::InitData();
        engine.RegisterScene(scenes::kGameScene, scenes::kGameSceneIndex, scenes::BuildGameScene);
        engine.RegisterScene(scenes::kLuckyDrawScene, scenes::kLuckyDrawSceneIndex, [](engine::Engine&) {});
        Reload();
    }
    // The game scene loads again, as after a restart of the level.
    void Reload() {
        engine.LoadSceneNow(scenes::kGameScene);
        StepSeconds(1);  // the SDK's first updates answered
    }

    bool Visible(const std::string& name) {
        engine::GameObject* object = engine.Find(name);
        return object && object->activeInHierarchy();
    }
    std::string Shown(const std::string& name) {
        engine::GameObject* object = engine.Find(name);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    void Tap(const std::string& name) { testsupport::TapWidget(engine, pointer, name); }
    // The reward rows the account credited, in order (refusals left out).
    std::vector<int> Credited() {
        std::vector<int> events;
        if (auto* account = host->cashOut().account()) {
            for (const auto& entry : account->History()) {
                if (entry.ok) events.push_back(entry.event);
            }
        }
        return events;
    }
    std::vector<std::string> StatisticObjects(const std::string& operationCode) {
        std::vector<std::string> objects;
        for (const auto& line : StatisticLines("upload103Statistics")) {
            const auto& args = line["args"];
            if (args.size() > 2 && args[1] == operationCode) objects.push_back(args[2].get<std::string>());
        }
        return objects;
    }

    engine::PointerInput pointer{engine};
    // Moves the device clock ahead of game time (a later start).
    double clockAheadSeconds = 0;
};
