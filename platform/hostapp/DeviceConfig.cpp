/*
 * Turns the "device" section into a DeviceConfig by starting from the defaults and overwriting one
 * field per key found. Each value is checked before it is stored, and the first that does not fit
 * ends the parse with an exception, so the caller gets either a complete configuration or none.
 */
#include "platform/hostapp/DeviceConfig.h"

#include <stdexcept>

namespace hostapp {

namespace {

[[noreturn]] void Fail(const std::string& source, const std::string& key, const std::string& problem) {
    throw std::runtime_error("host config " + source + ": \"" + DeviceConfig::kSection + "." + key + "\" " + problem);
}

}  // namespace

DeviceConfig DeviceConfig::FromHostConfig(const nlohmann::json& root, const std::string& source) {
    DeviceConfig config;
    const auto found = root.find(kSection);
    // A file without the section gives the default phone.
    if (found == root.end()) return config;
    if (!found->is_object())
        throw std::runtime_error("host config " + source + ": \"" + std::string(kSection) + "\" must be an object");
    for (const auto& item : found->items()) {
        // Named copies: clang 14 cannot capture structured bindings in the lambdas below.
        const std::string key = item.key();
        const nlohmann::json& value = item.value();
        // These three helpers check the current item and write it to the field passed in; they
        // refer to `key` and `value`, so they are good for this turn of the loop only.
        const auto text = [&](std::string& out) {
            if (!value.is_string()) Fail(source, key, "must be a string");
            out = value.get<std::string>();
        };
        const auto flag = [&](bool& out) {
            if (!value.is_boolean()) Fail(source, key, "must be true or false");
            out = value.get<bool>();
        };
        const auto pixels = [&](int& out) {
            // The type test comes first because get would throw its own error on a string. The
            // range is tested in 64 bits: 4294967297 cast straight to int would typically become 1
            // and pass. 1080.0 is refused, being stored as a floating-point number.
            if (!value.is_number_integer() || value.get<int64_t>() < 1 || value.get<int64_t>() > 100000) {
                Fail(source, key, "must be a whole number of pixels from 1 to 100000");
            }
            out = value.get<int>();
        };
        if (key == "density") {
            // A whole number such as 3 is accepted too; 0 is refused and 100 is the largest
            // allowed.
            if (!value.is_number() || value.get<double>() <= 0 || value.get<double>() > 100) {
                Fail(source, key, "must be a number above 0 and at most 100");
            }
            config.density = value.get<double>();
        } else if (key == "screen_width") {
            pixels(config.screenWidth);
        } else if (key == "screen_height") {
            pixels(config.screenHeight);
        } else if (key == "language") {
            text(config.language);
        } else if (key == "country") {
            text(config.country);
        } else if (key == "device_id") {
            text(config.deviceId);
        } else if (key == "market_present") {
            flag(config.marketPresent);
        } else if (key == "network_connected") {
            flag(config.networkConnected);
        } else if (key == "host_present") {
            flag(config.hostPresent);
        } else {
            Fail(source, key, "is not a known key");
        }
    }
    return config;
}

}  // namespace hostapp
