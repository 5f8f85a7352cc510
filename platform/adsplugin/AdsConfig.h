#pragma once
// How the simulated ad-mediation plug-in behaves, per unit kind, and how the simulated
// user treats a shown advert when nobody is at the screen. It is the "ads" section of
// the host configuration file:
//
//   "ads": {"user": "watch",
//           "banner": {"load_seconds": 1, "fill_rate": 1, "error_code": 204},
//           "interstitial": {"load_seconds": 1, "fill_rate": 1, "error_code": 204,
//                            "show_seconds": 5, "display_fail_rate": 0},
//           "rewarded": {"load_seconds": 1, "fill_rate": 1, "error_code": 204,
//                        "show_seconds": 10, "display_fail_rate": 0,
//                        "reward_after_close_seconds": 0}}
//
// Times are engine game time in seconds. The defaults load every unit in a second and
// always fill. An unknown key is an error.
#include <nlohmann/json.hpp>
#include <string>

namespace adsplugin {

enum class UserPolicy {
    Watch,       // watches every advert to its end, then closes it
    CloseEarly,  // closes as soon as it may, halfway through at the earliest
};

struct UnitBehaviour {
    double loadSeconds = 1;
    double fillRate = 1;         // 0..1, the chance that a load fills
    int errorCode = 204;         // carried by load and display failures
    double showSeconds = 5;      // how long the advert plays
    double displayFailRate = 0;  // 0..1, the chance that a show fails to display
    // Rewarded only: 0 gives the reward as the video ends, before the close; above 0
    // the reward event comes this long after the close.
    double rewardAfterCloseSeconds = 0;
};

struct AdsConfig {
    static constexpr const char* kSection = "ads";
    static constexpr int kNoFillCode = 204;

    UserPolicy user = UserPolicy::Watch;
    UnitBehaviour banner;
    UnitBehaviour interstitial;
    UnitBehaviour rewarded{.showSeconds = 10};

    // Reads the "ads" section of a host configuration's top-level object (absent: the
    // defaults). Throws std::runtime_error naming `source` and "ads.kind.key".
    static AdsConfig FromHostConfig(const nlohmann::json& root, const std::string& source);
};

}  // namespace adsplugin
