#pragma once
// The ad tests' set-up: the host app (for the statistics journal) and the ad plug-in,
// configured per test, with the wrapper set up the way the pacing controller does it.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AdsHelper.h"
#include "ads/AdsManager.h"
#include "host/CompanySDKInterfaces.h"
#include "platform/adsplugin/AdsPlugin.h"
#include "support/HostFixture.h"

namespace adstest {

class AdsFixture : public hosttest::HostFixture {
protected:
    AdsFixture() { CompanySDKInterfaces::Statistics::Init(""); }
    ~AdsFixture() override {
        if (AdsManager* ads = AdsManager::instance()) engine.Destroy(ads->gameObject());
        StepFrames(1);
        plugin.reset();
    }

    adsplugin::AdsPlugin& StartAds(adsplugin::AdsConfig config = {}) {
        hostapp::HostConfig host;
        host.ads = config;
        StartHost(host);
        plugin = std::make_unique<adsplugin::AdsPlugin>(
            engine, adsplugin::AdsPluginDef{config, data.path() / "host", 1, false});
        return *plugin;
    }
    // The wrapper's start-up, as the pacing controller runs it.
    AdsManager& SetUpWrapper() {
        AdsManager& ads = *AdsManager::instance();
        ads.init(AdsHelper::SDK_KEY);
        ads.initBanner(AdsHelper::BANNER_UNIT);
        ads.addRewardedVideoId(AdsHelper::REWARDED_UNIT);
        ads.addInterstitialId(AdsHelper::INTERSTITIAL_UNIT);
        return ads;
    }
    // Protocol-105 lines as (operationCode, statisticsObject, entrance, last field).
    std::vector<std::vector<std::string>> Lines105() const {
        std::vector<std::vector<std::string>> lines;
        for (const auto& line : StatisticLines("upload105Statistics")) {
            const auto& args = line["args"];
            lines.push_back({args[1], args[2], args[3], args[6]});
        }
        return lines;
    }
    int Count105(const std::string& operationCode, const std::string& entrance) const {
        int count = 0;
        for (const auto& line : Lines105()) count += line[0] == operationCode && line[2] == entrance ? 1 : 0;
        return count;
    }

    std::unique_ptr<adsplugin::AdsPlugin> plugin;
};

}  // namespace adstest
