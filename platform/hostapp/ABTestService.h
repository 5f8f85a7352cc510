#pragma once
// The host's A/B test SDK ("com.ozo.companysdk.abtest.OZOABTestManager"). A fetch is
// answered after the configured delay of game time by a message to the object and
// method the caller named: status "1" with the configured values, or "0" for a failure
// (also when the SDK was not initialised). Values are readable only after a successful
// answer; a failed one keeps what an earlier success delivered.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/hostapp/HostConfig.h"
#include "platform/java/JavaClassDef.h"

namespace engine {
class Engine;
}

namespace hostapp {

class HostScheduler;

struct ABTestFetch {
    std::string objectName;
    std::string method;
    std::vector<int32_t> sids;
    std::optional<int32_t> userType;  // only the five-argument form passes these
    std::optional<std::string> channel;
};

class ABTestService {
public:
    static constexpr const char* kClassName = "com.ozo.companysdk.abtest.OZOABTestManager";
    static constexpr const char* kStatusSuccess = "1";
    static constexpr const char* kStatusFailure = "0";

    ABTestService(const HostConfig::ABTest& config, HostScheduler& scheduler, engine::Engine& engine);
    void Register(java::JavaClassDef& definition);

    bool initialised() const { return initialised_; }
    bool logEnabled() const { return logEnabled_; }
    const std::vector<int32_t>& initIds() const { return initIds_; }
    const std::vector<ABTestFetch>& fetches() const { return fetches_; }
    int answersSent() const { return answersSent_; }

private:
    void Fetch(ABTestFetch request);
    std::optional<std::string> Value(const std::string& key) const;

    HostConfig::ABTest config_;
    HostScheduler& scheduler_;
    engine::Engine& engine_;
    bool initialised_ = false;
    bool logEnabled_ = false;
    bool readable_ = false;
    std::vector<int32_t> initIds_;
    std::map<std::string, std::string> values_;
    std::vector<ABTestFetch> fetches_;
    int answersSent_ = 0;
};

}  // namespace hostapp
