#include "platform/hostapp/CashOutService.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/hostapp/HostScheduler.h"
#include "platform/hostapp/StatisticsJournal.h"

namespace hostapp {

CashOutService::CashOutService(const HostConfig::Bonanza& config, HostScheduler& scheduler,
                               StatisticsJournal& journal, engine::Engine& engine)
    : config_(config), account_(config), scheduler_(scheduler), journal_(journal), engine_(engine) {}

void CashOutService::Register(java::JavaClassDef& definition) {
    using std::string;
    auto& methods = definition.statics();
    methods.Define<void(string, string, int32_t, int32_t, string, string, bool, bool, string, string)>(
        "init", [this](string cid, string dataChannel, int32_t idFor105, int32_t userFrom, string apiKey, string apiSecret,
                       bool enableLog, bool testServer, string apiKeyForUpload, string apiSecretForUpload) {
            Init({cid, dataChannel, idFor105, userFrom, apiKey, apiSecret, enableLog, testServer, apiKeyForUpload,
                  apiSecretForUpload});
        });
    methods.Define<bool()>("isSDKReady", [this] { return IsReady(); });
    for (const char* screen : {"openCashOut", "openDetail", "openGiftCard"}) {
        methods.Define<void()>(screen, [this, screen] {
            if (IsReady()) screensOpened_.emplace_back(screen);
        });
    }
    methods.Define<bool(int32_t)>("showSlot", [this](int32_t sceneID) {
        if (!IsReady()) return false;
        screensOpened_.push_back("showSlot " + std::to_string(sceneID));
        return true;
    });

    methods.Define<void(string, string)>("UpdateUserInfo",
                                         [this](string object, string method) { AnswerLater(object, method); });
    methods.Define<void(string, string)>("updateCurrencyInfo",
                                         [this](string object, string method) { AnswerLater(object, method); });
    methods.Define<string()>("GetCash", [this] { return IsReady() ? ValueText(account_.cash) : kMissing; });
    methods.Define<int32_t()>("GetCoin", [this] { return IsReady() ? account_.coin : -1; });
    methods.Define<string()>("GetCurrencyFlag", [this] { return IsReady() ? account_.currencyFlag : kMissing; });
    methods.Define<string()>("getCountry", [this] { return IsReady() ? account_.country : kMissing; });
    methods.Define<string()>("getDollarCurrencyRate",
                             [this] { return IsReady() ? ValueText(account_.dollarCurrencyRate) : kMissing; });
    methods.Define<string()>("getScale", [this] { return IsReady() ? ValueText(account_.scale) : kMissing; });
    methods.Define<string()>("getLocalCurrency",
                             [this] { return IsReady() ? ValueText(account_.localCurrency) : kMissing; });
    methods.Define<void(int32_t, string, string)>(
        "launchEvent", [this](int32_t sequence, string object, string method) { LaunchEvent(sequence, object, method); });
    methods.Define<void(int32_t, string, string, string, string)>(
        "uploadBonanzaStatistics", [this](int32_t id, string sender, string tab, string pos, string associatedObj) {
            journal_.Append(kClassName, "uploadBonanzaStatistics",
                            StatisticsJournal::Args(id, sender, tab, pos, associatedObj));
        });
}

void CashOutService::Init(const InitArgs& args) {
    initTime_ = scheduler_.now();
    configured_ = !args.apiKey.empty() && !args.apiSecret.empty();
    journal_.Append(kClassName, "init",
                    StatisticsJournal::Args(args.cid, args.dataChannel, args.idFor105, args.userFrom,
                                            StatisticsJournal::Secret(args.apiKey), StatisticsJournal::Secret(args.apiSecret),
                                            args.enableLog, args.testServer, StatisticsJournal::Secret(args.apiKeyForUpload),
                                            StatisticsJournal::Secret(args.apiSecretForUpload)));
    if (!configured_) {
        engine::Console::Log("OZOBonanzaSDK: not configured (API key or secret missing); the SDK stays not ready");
    }
}

bool CashOutService::IsReady() const {
    if (!initTime_ || !configured_) return false;
    if (!config_.readyAfterSeconds || *config_.readyAfterSeconds < 0) return false;
    return scheduler_.now() >= *initTime_ + *config_.readyAfterSeconds;
}

void CashOutService::AnswerLater(const std::string& object, const std::string& method, std::string answer) {
    std::string sent = IsReady() ? std::move(answer) : std::string(kFailure);
    scheduler_.After(config_.answerDelaySeconds, [this, object, method, sent = std::move(sent)] {
        engine_.PostHostMessage({object, method, sent});
    });
}

std::string CashOutService::ValueText(double value) const { return fmt::format("{}", value); }

void CashOutService::LaunchEvent(int32_t sequence, const std::string& object, const std::string& method) {
    if (!IsReady()) {
        AnswerLater(object, method, kFailure);
        return;
    }
    ++eventsLaunched_;
    // Credited at once, so a balance read after the answer includes it.
    const double paid = std::max(0.0, config_.eventCash);
    account_.cash = std::round((account_.cash + paid) * 100) / 100;
    AnswerLater(object, method, fmt::format("{},{},{}", sequence, kRewardTypeCash, ValueText(paid)));
}

void CashOutService::ChangeBalances(std::optional<double> cash, std::optional<int> coin) {
    if (cash) account_.cash = *cash;
    if (coin) account_.coin = *coin;
}

}  // namespace hostapp
