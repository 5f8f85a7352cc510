#pragma once
// The host's buy-channel SDK ("com.ozo.companysdk.buysdk.OZOBuySDKManager"): tells the
// game how the player was acquired. The user type and channel come from the host
// configuration; the user type may change at configured game times, as attribution
// answers arrive late on a real phone. Without its product and access keys the SDK
// cannot attribute and answers an unknown, ordinary player (-1, channel "").
#include <string>
#include <vector>

#include "platform/hostapp/HostConfig.h"
#include "platform/java/JavaClassDef.h"

namespace hostapp {

class HostScheduler;
class StatisticsJournal;

class BuyChannelService {
public:
    static constexpr const char* kClassName = "com.ozo.companysdk.buysdk.OZOBuySDKManager";
    static constexpr int kUnknownUserType = -1;

    BuyChannelService(const HostConfig::Buy& config, const HostScheduler& clock, StatisticsJournal& journal);
    void Register(java::JavaClassDef& definition);

    // What "getUserType" and "getChannel" answer now.
    int UserType() const;
    std::string Channel() const;

    bool initialised() const { return initialised_; }
    bool configured() const { return configured_; }
    bool debugMode() const { return debugMode_; }
    bool afDebugLog() const { return afDebugLog_; }
    // A host event: the user type answered from now on (later configured changes
    // still follow), and the channel.
    void ChangeUserType(int userType);
    void ChangeChannel(const std::string& channel) { config_.channel = channel; }

    // How often the game asked "getUserType".
    int userTypeReads() const { return userTypeReads_; }

private:
    void Init(int32_t fun45Id, const std::string& cid, const std::string& productKey, const std::string& accessKey,
              bool isOldUserWithoutBuySDK);

    HostConfig::Buy config_;  // changes sorted by time
    const HostScheduler& clock_;
    StatisticsJournal& journal_;
    bool initialised_ = false;
    bool configured_ = false;
    bool debugMode_ = false;
    bool afDebugLog_ = false;
    int userTypeReads_ = 0;
};

}  // namespace hostapp
