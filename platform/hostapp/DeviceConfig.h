#pragma once
// The simulated phone the host app runs on: what its utility classes answer. The
// "device" section of the host configuration:
//
//   "device": {"density": 2.5, "screen_width": 1080, "screen_height": 1920,
//              "language": "en", "country": "US", "device_id": "lanesweep-sim-0001",
//              "market_present": true, "network_connected": true, "host_present": true}
//
// "host_present": false is an engine without the host app's activity extensions: its
// "isHost" call fails. An unknown key is an error.
#include <nlohmann/json.hpp>
#include <string>

namespace hostapp {

struct DeviceConfig {
    static constexpr const char* kSection = "device";

    double density = 2.5;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string language = "en";
    std::string country = "US";
    std::string deviceId = "lanesweep-sim-0001";
    bool marketPresent = true;
    bool networkConnected = true;
    bool hostPresent = true;

    // Throws std::runtime_error naming `source` and the key.
    static DeviceConfig FromHostConfig(const nlohmann::json& root, const std::string& source);
};

}  // namespace hostapp
