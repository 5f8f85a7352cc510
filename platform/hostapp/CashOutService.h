#pragma once
// The host's cash-out SDK ("com.ozo.companysdk.bonanzasdk.OZOBonanzaSDK"): its start-up
// side. "init" registers the game with the SDK; the SDK is ready the configured game
// time after that, and never without an API key and secret or without a configured
// readiness time.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/hostapp/HostConfig.h"
#include "platform/java/JavaClassDef.h"

namespace hostapp {

class HostScheduler;
class StatisticsJournal;

class CashOutService {
public:
    static constexpr const char* kClassName = "com.ozo.companysdk.bonanzasdk.OZOBonanzaSDK";

    CashOutService(const HostConfig::Bonanza& config, const HostScheduler& clock, StatisticsJournal& journal);
    void Register(java::JavaClassDef& definition);

    bool IsReady() const;
    bool initialised() const { return initTime_.has_value(); }
    bool configured() const { return configured_; }

private:
    struct InitArgs {
        std::string cid, dataChannel;
        int32_t idFor105 = 0, userFrom = 0;
        std::string apiKey, apiSecret;
        bool enableLog = false, testServer = false;
        std::string apiKeyForUpload, apiSecretForUpload;
    };
    void Init(const InitArgs& args);

    HostConfig::Bonanza config_;
    const HostScheduler& clock_;
    StatisticsJournal& journal_;
    std::optional<double> initTime_;
    bool configured_ = false;
};

}  // namespace hostapp
