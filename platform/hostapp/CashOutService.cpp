#include "platform/hostapp/CashOutService.h"

#include "platform/engine/Console.h"
#include "platform/hostapp/HostScheduler.h"
#include "platform/hostapp/StatisticsJournal.h"

namespace hostapp {

CashOutService::CashOutService(const HostConfig::Bonanza& config, const HostScheduler& clock, StatisticsJournal& journal)
    : config_(config), clock_(clock), journal_(journal) {}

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
}

void CashOutService::Init(const InitArgs& args) {
    initTime_ = clock_.now();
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
    return clock_.now() >= *initTime_ + *config_.readyAfterSeconds;
}

}  // namespace hostapp
