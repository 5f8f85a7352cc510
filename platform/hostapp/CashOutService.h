#pragma once
// The host's cash-out SDK ("com.ozo.companysdk.bonanzasdk.OZOBonanzaSDK"). "init"
// registers the game with the SDK; the SDK is ready the configured game time after
// that, and never without an API key and secret or without a configured readiness
// time. Once ready it serves the player's account: balances and currency rates, the
// cash-out screens and launched reward events. Requests that answer later get their
// answer as a message to the object and method the caller named, after the
// configured delay; a request while not ready is answered as a failure.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/hostapp/HostConfig.h"
#include "platform/java/JavaClassDef.h"

namespace engine {
class Engine;
}

namespace hostapp {

class HostScheduler;
class StatisticsJournal;

class CashOutService {
public:
    static constexpr const char* kClassName = "com.ozo.companysdk.bonanzasdk.OZOBonanzaSDK";
    static constexpr const char* kSuccess = "1";
    static constexpr const char* kFailure = "0";
    // What the SDK answers for a value it does not have.
    static constexpr const char* kMissing = "-1";
    static constexpr int32_t kRewardTypeCash = 4;

    CashOutService(const HostConfig::Bonanza& config, HostScheduler& scheduler, StatisticsJournal& journal,
                   engine::Engine& engine);
    void Register(java::JavaClassDef& definition);

    bool IsReady() const;
    bool initialised() const { return initTime_.has_value(); }
    bool configured() const { return configured_; }
    // Screens opened, by Java method name ("openCashOut", "openDetail", ...), in order.
    const std::vector<std::string>& screensOpened() const { return screensOpened_; }
    double cash() const { return account_.cash; }
    int eventsLaunched() const { return eventsLaunched_; }
    int coin() const { return account_.coin; }
    // A host event: the account's balances change on the server side.
    void ChangeBalances(std::optional<double> cash, std::optional<int> coin);

private:
    struct InitArgs {
        std::string cid, dataChannel;
        int32_t idFor105 = 0, userFrom = 0;
        std::string apiKey, apiSecret;
        bool enableLog = false, testServer = false;
        std::string apiKeyForUpload, apiSecretForUpload;
    };
    void Init(const InitArgs& args);
    // Answers later: "1" (or `answer`) when ready at the time of the request, else "0".
    void AnswerLater(const std::string& object, const std::string& method, std::string answer = kSuccess);
    std::string ValueText(double value) const;
    void LaunchEvent(int32_t sequence, const std::string& object, const std::string& method);

    HostConfig::Bonanza config_;
    HostConfig::Bonanza account_;  // the live account, starting from the configuration
    HostScheduler& scheduler_;
    StatisticsJournal& journal_;
    engine::Engine& engine_;
    std::optional<double> initTime_;
    bool configured_ = false;
    std::vector<std::string> screensOpened_;
    int eventsLaunched_ = 0;
};

}  // namespace hostapp
