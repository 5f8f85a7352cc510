#pragma once
// The report's advert figures: "ads" (per unit kind: requested, loaded, shown,
// rewarded, failed, closed_early, as the plug-in saw them) and "ad_breaks" (breaks the
// pacing granted, and how many of them went to the cash-out slot screen).
#include <nlohmann/json.hpp>

namespace adsplugin {
class AdsPlugin;
}

namespace app {

void AddAdFigures(nlohmann::json& report, const adsplugin::AdsPlugin& plugin);

}  // namespace app
