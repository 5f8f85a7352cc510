/*
 * Reads the optional "crosspromo" object of the host configuration into a CrossPromoConfig. A
 * missing section or key leaves the default in place, while a value of the wrong shape throws an
 * error that names the source and the key. Unknown keys are rejected before any value is read, so
 * a misspelt one is not passed over silently.
 */
#include "platform/hostapp/CrossPromoConfig.h"

#include <cmath>
#include <set>
#include <stdexcept>

namespace hostapp {

namespace {

constexpr double kMaxSeconds = 1e7;

[[noreturn]] void Fail(const std::string& source, const std::string& key, const std::string& problem) {
    throw std::runtime_error("host config " + source + ": \"crosspromo." + key + "\" " + problem);
}

// allowNegative lifts only the lower bound: -1 is accepted for install_after_seconds and refused
// for answer_delay_seconds. The finite test is needed because NaN would pass both comparisons.
double Seconds(const nlohmann::json& value, const std::string& source, const std::string& key, bool allowNegative) {
    if (!value.is_number()) Fail(source, key, "must be a number");
    const double seconds = value.get<double>();
    if (!std::isfinite(seconds) || seconds > kMaxSeconds || (!allowNegative && seconds < 0)) {
        Fail(source, key, "is out of range");
    }
    return seconds;
}

}  // namespace

CrossPromoConfig ParseCrossPromoConfig(const nlohmann::json& root, const std::string& source) {
    CrossPromoConfig config;
    const auto section = root.find("crosspromo");
    if (section == root.end()) return config;
    if (!section->is_object()) throw std::runtime_error("host config " + source + ": \"crosspromo\" must be an object");
    // A new key has to be added here as well as read below, or the section is refused.
    static const std::set<std::string> kKeys = {"answer_delay_seconds", "installed", "install_after_seconds", "advs"};
    for (const auto& [key, value] : section->items()) {
        if (!kKeys.count(key)) Fail(source, key, "is not a known key");
    }
    if (section->contains("answer_delay_seconds")) {
        config.answerDelaySeconds = Seconds((*section)["answer_delay_seconds"], source, "answer_delay_seconds", false);
    }
    if (section->contains("install_after_seconds")) {
        config.installAfterSeconds =
            Seconds((*section)["install_after_seconds"], source, "install_after_seconds", true);
    }
    if (section->contains("installed")) {
        const auto& installed = (*section)["installed"];
        if (!installed.is_array()) Fail(source, "installed", "must be a list of package names");
        for (const auto& name : installed) {
            if (!name.is_string()) Fail(source, "installed", "must be a list of package names");
            config.installed.push_back(name.get<std::string>());
        }
    }
    if (section->contains("advs")) {
        const auto& advs = (*section)["advs"];
        if (!advs.is_array()) Fail(source, "advs", "must be a list of adverts");
        // Checks only what is needed of each advert: that it is an object and that materialUrl, if
        // present, is a string. Errors count from zero, as in "advs[0].materialUrl".
        for (size_t i = 0; i < advs.size(); ++i) {
            if (!advs[i].is_object()) Fail(source, "advs[" + std::to_string(i) + "]", "must be an object");
            const auto url = advs[i].find("materialUrl");
            if (url != advs[i].end() && !url->is_string()) {
                Fail(source, "advs[" + std::to_string(i) + "].materialUrl", "must be a string");
            }
        }
        // The list is kept as JSON, so fields not checked above are carried along unchanged.
        config.advs = advs;
    }
    return config;
}

}  // namespace hostapp
