#pragma once
// The host's cash-out SDK ("com.ozo.companysdk.bonanzasdk.OZOBonanzaSDK"). "init"
// registers the game with the SDK; the SDK is ready the configured game time after
// that, and never without an API key and secret or without a configured readiness
// time. Once ready it serves the player's account (CashOutAccount, its own SQLite file):
// balances and currency rates, the goods and their redemption, and launched reward
// events, each credited once with what the reward table says row k pays. Requests that
// answer later get their answer as a message to the object and method the caller
// named, after the configured delay; a request while not ready, or one the
// configuration makes fail, is answered "0".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/hostapp/CashOutAccount.h"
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
    static constexpr int32_t kRewardTypeCoin = 5;
    static constexpr const char* kRewardTable = "JsonFile/HaulerReward";
    // Redeem cost types as the game sends them.
    static constexpr int32_t kCostAll = 0, kCostCash = 1, kCostToken = 2;
    // Redeem ways of a good.
    static constexpr int32_t kWayAll = 0, kWayToken = 1, kWayCash = 2;
    static constexpr uint32_t kFailSeed = 20260101;

    // `folder` holds the account file.
    CashOutService(const HostConfig::Bonanza& config, HostScheduler& scheduler, StatisticsJournal& journal,
                   engine::Engine& engine, const std::filesystem::path& folder);
    ~CashOutService();
    void Register(java::JavaClassDef& definition);

    bool IsReady() const;
    bool initialised() const { return initTime_.has_value(); }
    bool configured() const { return configured_; }
    // Screens opened, by Java method name ("openCashOut", "openDetail", ...), in order.
    const std::vector<std::string>& screensOpened() const { return screensOpened_; }
    // Called with the Java method name whenever a screen opens ("showSlot" included).
    void SetScreenListener(std::function<void(const std::string&)> listener) { screenListener_ = std::move(listener); }
    double cash() const;
    int eventsLaunched() const { return eventsLaunched_; }
    // The account, opened at the first request that needs it; null (logged once) when
    // its file cannot be made, and the SDK then answers every request as failed.
    CashOutAccount* account();
    // The goods string as "getGoodsInfo" answers it.
    std::string GoodsText();
    int coin() const;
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
    struct Payout {
        int32_t rewardType = 0;  // 1 cash (dollars), 2 coins
        double value = 0;
    };
    // Work of a request that is done when it is served; answers the message's argument.
    using Serve = std::function<std::string()>;

    void Init(const InitArgs& args);
    // Serves the request now (or once ready, when configured to wait) and answers it
    // after the method's delay; "0" when not ready or when the request fails.
    void Request(const std::string& javaMethod, const std::string& object, const std::string& method, Serve serve);
    void ServeNow(const std::string& javaMethod, const std::string& object, const std::string& method,
                  const Serve& serve);
    bool FailsByConfiguration(const std::string& javaMethod);
    std::string ValueText(double value) const;
    std::string LaunchEvent(int32_t sequence);
    std::string Redeem(int32_t goodId, int32_t costType);
    void OpenScreen(const std::string& name);
    const std::map<int, Payout>& Payouts();

    HostConfig::Bonanza config_;
    HostScheduler& scheduler_;
    StatisticsJournal& journal_;
    engine::Engine& engine_;
    std::filesystem::path accountFile_;
    std::unique_ptr<CashOutAccount> account_;
    bool accountFailed_ = false;
    std::optional<std::map<int, Payout>> payouts_;
    std::mt19937 failRandom_{kFailSeed};
    std::optional<double> initTime_;
    bool configured_ = false;
    bool goodsValid_ = false;
    bool recoveryValid_ = false;
    // Requests made before init while waiting for readiness is configured.
    std::vector<std::function<void()>> waitingForInit_;
    std::vector<std::string> screensOpened_;
    std::function<void(const std::string&)> screenListener_;
    int eventsLaunched_ = 0;
};

}  // namespace hostapp
