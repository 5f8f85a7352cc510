/*
 * Exposes the SDK's static Java methods as handlers that work on this service's state. A fetch is
 * recorded, then answered later through the scheduler with a message to the engine, and a
 * successful answer copies in the configured values. The getters all read through Value, which
 * finds nothing until that has happened.
 */
#include "platform/hostapp/ABTestService.h"

#include <charconv>

#include "platform/engine/Engine.h"
#include "platform/hostapp/HostScheduler.h"

namespace hostapp {

ABTestService::ABTestService(const HostConfig::ABTest& config, HostScheduler& scheduler, engine::Engine& engine)
    : config_(config), scheduler_(scheduler), engine_(engine) {}

// The handlers capture this, so the service must outlive every call made through the definition.
void ABTestService::Register(java::JavaClassDef& definition) {
    using std::string;
    using Ids = std::vector<int32_t>;
    auto& methods = definition.statics();
    methods.Define<void(int32_t, int32_t)>("init", [this](int32_t cid, int32_t cid2) {
        initialised_ = true;
        initIds_ = {cid, cid2};
    });
    methods.Define<void(string, string, Ids, int32_t, string)>(
        "fectch", [this](string object, string method, Ids sids, int32_t userType, string channel) {
            Fetch({object, method, sids, userType, channel});
        });
    methods.Define<void(string, string, Ids)>("fectch", [this](string object, string method, Ids sids) {
        Fetch({object, method, sids, std::nullopt, std::nullopt});
    });
    methods.Define<bool(string)>("containsKey", [this](string key) { return Value(key).has_value(); });
    methods.Define<string(string)>("getStringCfgValue", [this](string key) { return Value(key).value_or(""); });
    methods.Define<int32_t(string)>("getIntCfgValue", [this](string key) {
        const std::string text = Value(key).value_or("");
        int32_t number = 0;
        const char* end = text.data() + text.size();
        auto [stop, error] = std::from_chars(text.data(), end, number);
        // from_chars stops at the first character it cannot use, so the whole text must have been
        // consumed: "12" gives 12, while "12a" gives 0, as does a number too large for 32 bits.
        return error == std::errc() && stop == end ? number : 0;  // not a number reads as 0
    });
    methods.Define<bool()>("canReadCfgValue", [this] { return readable_; });
    methods.Define<void(bool)>("enableLog", [this](bool enable) { logEnabled_ = enable; });
}

void ABTestService::Fetch(ABTestFetch request) {
    fetches_.push_back(request);
    if (config_.delaySeconds < 0) return;  // this host never answers
    // Decided when the request is made: an init that arrives during the delay does not turn a
    // pending failure into a success.
    const bool success = initialised_ && config_.success;
    scheduler_.After(config_.delaySeconds, [this, success, object = request.objectName, method = request.method] {
        if (success) {
            // Values are in place before the message is posted, so the receiver can read them as
            // soon as it is told.
            values_ = config_.values;
            readable_ = true;
        }
        ++answersSent_;
        engine_.PostHostMessage({object, method, success ? kStatusSuccess : kStatusFailure});
    });
}

std::optional<std::string> ABTestService::Value(const std::string& key) const {
    if (!readable_) return std::nullopt;
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

}  // namespace hostapp
