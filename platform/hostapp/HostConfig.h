#pragma once
// How the simulated host app behaves: what the buy channel answers, how the A/B test
// answers, when the recommend dialog brings the player in, when the cash-out SDK is
// ready. Loaded from one JSON file; the defaults describe an ordinary player.
//
//   {"buy": {"user_type": 8, "channel": "organic",
//            "user_type_changes": [{"at_seconds": 10, "user_type": 3}]},
//    "abtest": {"delay_seconds": 1.5, "success": true, "values": {"difficulty_number": "001b"}},
//    "recommend": {"enter_at_seconds": [0]},
//    "bonanza": {"ready_after_seconds": 0.5, ...}}   (platform/hostapp/BonanzaConfig.h)
//
// Times are engine game time in seconds. Other top-level sections belong to other
// host components and are left alone; an unknown key inside these sections is an error.
#include <filesystem>

#include <map>
#include <optional>
#include <string>
#include <vector>
#include "platform/hostapp/CrossPromoConfig.h"

#include "platform/adsplugin/AdsConfig.h"
#include "platform/hostapp/BonanzaConfig.h"
#include "platform/hostapp/DeviceConfig.h"

namespace hostapp {

struct UserTypeChange {
    double atSeconds = 0;
    int userType = 0;
};

class HostConfig {
public:
    struct Buy {
        int userType = 8;  // 8 and -1 are ordinary players
        std::string channel = "organic";
        std::vector<UserTypeChange> userTypeChanges;  // in the file's order
    };
    struct ABTest {
        double delaySeconds = 1.0;  // below 0: a fetch is never answered
        bool success = true;
        std::map<std::string, std::string> values;
    };
    struct Recommend {
        std::vector<double> enterAtSeconds;
    };
    using Bonanza = BonanzaConfig;

    Buy buy;
    ABTest abtest;
    Recommend recommend;
    Bonanza bonanza;
    adsplugin::AdsConfig ads;     // the ad plug-in's section, read in its own file
    DeviceConfig device;          // the phone's section, read in its own file
    CrossPromoConfig crosspromo;  // the cross-promotion section, read in its own file

    // Throws std::runtime_error naming the file and the offending key (or the JSON
    // error's position) when the file cannot be read or does not fit.
    static HostConfig Load(const std::filesystem::path& file);
    // `source` names the text in error messages.
    static HostConfig Parse(const std::string& text, const std::string& source);
};

}  // namespace hostapp
