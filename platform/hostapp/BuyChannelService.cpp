/*
 * Answers the game's questions about its acquisition from configuration, a small timeline and the
 * scheduler's clock. Register binds the Java static methods to this object; init decides whether
 * answers are real or the unknown ones, and later reads compute the user type afresh from the
 * current time. The timeline must stay sorted by time, which the constructor establishes and
 * ChangeUserType preserves. Init and statistics calls are also written to the journal.
 */
#include "platform/hostapp/BuyChannelService.h"

#include <algorithm>

#include "platform/engine/Console.h"
#include "platform/hostapp/HostScheduler.h"
#include "platform/hostapp/StatisticsJournal.h"

namespace hostapp {

BuyChannelService::BuyChannelService(const HostConfig::Buy& config, const HostScheduler& clock,
                                     StatisticsJournal& journal)
    : config_(config), clock_(clock), journal_(journal) {
    // Stable, so of two changes configured for the same second the later one in the list stays
    // later and wins in UserType.
    std::stable_sort(config_.userTypeChanges.begin(), config_.userTypeChanges.end(),
                     [](const UserTypeChange& a, const UserTypeChange& b) { return a.atSeconds < b.atSeconds; });
}

// The lambdas capture this, so the service must outlive every use of the registered methods.
void BuyChannelService::Register(java::JavaClassDef& definition) {
    using std::string;
    auto& methods = definition.statics();
    methods.Define<void(int32_t, string, string, string, bool)>(
        "init", [this](int32_t fun45Id, string cid, string productKey, string accessKey, bool isOld) {
            Init(fun45Id, cid, productKey, accessKey, isOld);
        });
    methods.Define<int32_t()>("getUserType", [this] {
        // Counted here and not in UserType, so that host code calling UserType directly does not
        // alter the count of the game's reads.
        ++userTypeReads_;
        return static_cast<int32_t>(UserType());
    });
    methods.Define<string()>("getChannel", [this] { return Channel(); });
    methods.Define<void(string, string, string)>("afStaitistic", [this](string name, string value, string eventType) {
        journal_.Append(kClassName, "afStaitistic", StatisticsJournal::Args(name, value, eventType));
    });
    methods.Define<void()>("SetDebugMode", [this] { debugMode_ = true; });
    methods.Define<void(bool)>("setAFDebugLog", [this](bool enable) { afDebugLog_ = enable; });
}

void BuyChannelService::Init(int32_t fun45Id, const std::string& cid, const std::string& productKey,
                             const std::string& accessKey, bool isOldUserWithoutBuySDK) {
    initialised_ = true;
    // Recomputed on each init, so a later call with an empty key turns a configured service back
    // into an unconfigured one.
    configured_ = !productKey.empty() && !accessKey.empty();
    // Both keys pass through Secret before they reach the journal; cid is written as given.
    journal_.Append(kClassName, "init",
                    StatisticsJournal::Args(fun45Id, cid, StatisticsJournal::Secret(productKey),
                                            StatisticsJournal::Secret(accessKey), isOldUserWithoutBuySDK));
    if (!configured_) {
        engine::Console::Log(
            "OZOBuySDKManager: not configured (product key or access key missing); "
            "every player is answered as ordinary");
    }
}

// Takes the last change that is due. With a starting type of 0 and changes to 1 at 10 s and 2 at
// 20 s, the answer at 15 s is 1, and at exactly 20 s it is 2.
int BuyChannelService::UserType() const {
    if (!initialised_ || !configured_) return kUnknownUserType;
    int type = config_.userType;
    const double now = clock_.now();
    for (const UserTypeChange& change : config_.userTypeChanges) {
        // Stopping at the first future change is correct only because the list is sorted.
        if (change.atSeconds > now) break;
        type = change.userType;
    }
    return type;
}

void BuyChannelService::ChangeUserType(int userType) {
    const double now = clock_.now();
    auto& changes = config_.userTypeChanges;
    // Inserting before the first future change places the new entry after those already due,
    // including any at this same moment, so it takes effect at once and the order holds.
    const auto later = std::find_if(changes.begin(), changes.end(),
                                    [now](const UserTypeChange& change) { return change.atSeconds > now; });
    changes.insert(later, UserTypeChange{now, userType});
}

std::string BuyChannelService::Channel() const { return initialised_ && configured_ ? config_.channel : std::string(); }

}  // namespace hostapp
