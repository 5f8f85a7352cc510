#pragma once
// The lucky-draw scene against the simulated cash-out service: the real tables, the
// lucky-draw store on its first day, a service that is ready at once, and helpers that
// open a page, tap widgets by name and read the account's history.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdCtrl.h"
#include "ads/AdsManager.h"
#include "economy/JsonDataMgr.h"
#include "economy/LDDataCtrl.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "host/GlobalConfig.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "platform/adsplugin/AdsPlugin.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PngEncoder.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/hostapp/CashOutAccount.h"
#include "platform/render/FrameBuffer.h"
#include "platform/render/Renderer.h"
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
    ~LuckyDrawFixture() override {
        for (const char* name : {"adctrl", AdsManager::kObjectName}) {
            if (engine::GameObject* object = engine.Find(name)) engine.Destroy(*object);
        }
        StepFrames(1);
        plugin.reset();
        AdCtrl::Reset();
    }

    // The ad plug-in and the pacing controller, as start-up makes them; rewarded videos
    // fill at `fillRate` and play for half a second.
    void EnableAds(double fillRate = 1) {
        adsplugin::AdsPluginDef def;
        def.config.rewarded.fillRate = fillRate;
        def.config.rewarded.loadSeconds = 0.1;
        def.config.rewarded.showSeconds = 0.5;
        plugin = std::make_unique<adsplugin::AdsPlugin>(engine, def);
        engine.CreateObject("adctrl").AddComponent<AdCtrl>();
        StepSeconds(0.5);  // the first video loaded
    }

    // The frame a player sees, written as a PNG file into the folder LANESWEEP_TEST_FRAMES
    // names (to look at it), else into the test's own temporary folder.
    const render::FrameBuffer& SaveFrame(const std::string& name) {
        const render::FrameBuffer& frame = renderer.Draw(engine);
        const char* kept = std::getenv("LANESWEEP_TEST_FRAMES");
        const std::filesystem::path folder = kept && *kept ? std::filesystem::path(kept) : data.path() / "frames";
        std::filesystem::create_directories(folder);
        const std::vector<uint8_t> png =
            engine::PngEncoder::Encode(frame.ToRgb().data(), frame.width(), frame.height());
        std::ofstream(folder / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return frame;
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
    void Tap(const std::string& name) { testsupport::TapWidget(engine, pointer, name); }

    // The credits the account holds, by reward row id, oldest first.
    std::vector<int> Credited() {
        std::vector<int> ids;
        if (auto* account = host->cashOut().account()) {
            for (const auto& entry : account->History()) {
                if (entry.ok &&
                    (entry.type == hostapp::CashOutAccount::kCash || entry.type == hostapp::CashOutAccount::kCoin)) {
                    ids.push_back(entry.event);
                }
            }
        }
        return ids;
    }
    // Statistic events of one operation code sent so far.
    int Statistics(const std::string& operationCode) const {
        int count = 0;
        for (const auto& line : StatisticLines("upload103Statistics"))
            count += line["args"][1] == operationCode ? 1 : 0;
        return count;
    }
    static int TodayCount(int rewardID) {
        return LDDataCtrl::s_TodayRewardPoolCount[static_cast<size_t>(rewardID - 1)];
    }

    engine::PointerInput pointer{engine};
    std::unique_ptr<adsplugin::AdsPlugin> plugin;
    render::Renderer renderer{540, 960};
};

}  // namespace ldtest
