#pragma once
// Static bridges to the maker's statistics, buy-channel and A/B test SDKs in the host
// app. Each call opens its Java class anew and makes one static call; the bridges
// convert arguments and results and nothing else.
#include <string>
#include <vector>

class CompanySDKInterfaces {
public:
    class Statistics {
    public:
        static constexpr const char* kJavaClass = "com.ozo.companysdk.statistic.OZOStatisticsManager";
        static inline bool s_IsInit = false;
        // The function id the game passes with all its events (the panels name it too).
        static constexpr int kGameFunID = 1962;

        // The app id is not handed to the SDK.
        static void Init(const std::string& appid);
        // The SDK receives GlobalConfig::ID_103 whatever funID says, and the tab before
        // the entrance.
        static void Upload103Statistics(int funID, const std::string& operationCode,
                                        const std::string& statisticsObject, const std::string& entrance,
                                        const std::string& tabId);
        static void Upload105Statistics(int funID, const std::string& operationCode,
                                        const std::string& statisticsObject, const std::string& entrance,
                                        const std::string& tabId, const std::string& relatedObject,
                                        const std::string& adid);
        static void Upload19Statistics(bool isNewUser, const std::string& channel);
        static void Upload101Statistics(int funID, const std::string& operationCode,
                                        const std::string& statisticsObject, const std::string& entrance,
                                        const std::string& tabId, bool success);
        static void Upload59Statistics(int funID, const std::string& statisticsObject, const std::string& operationCode,
                                       int result, const std::string& entrance, const std::string& position,
                                       const std::string& assObj, const std::string& remarks,
                                       const std::string& orderType, const std::string& tab);
        // The objects joined with "#".
        static void Upload59Statistics(int funID, const std::vector<std::string>& statisticsObjects,
                                       const std::string& operationCode, int result, const std::string& entrance,
                                       const std::string& position, const std::string& assObj,
                                       const std::string& remarks, const std::string& orderType,
                                       const std::string& tab);
        static void EnableLog(bool enable);
        // The protocol-105 id is an iOS setting; Android has nothing to do.
        static void SetProtocal105IdForiOS(const std::string& id);
    };

    class BuySDK {
    public:
        static constexpr const char* kJavaClass = "com.ozo.companysdk.buysdk.OZOBuySDKManager";

        static void Init(int fun45Id, const std::string& cid, const std::string& productKey,
                         const std::string& accessKey, bool isOldUserWithoutBuySDK);
        // The attribution-key form belongs to another SDK generation; Android does nothing.
        static void Init(int funId, const std::string& afkey, const std::string& appid, const std::string& cid);
        // 8 and -1 are ordinary players; any other value came through the buy channel.
        static int GetUserType();
        static std::string GetChannel();
        static void AFStaitistic(const std::string& name, const std::string& value, const std::string& eventType);
        static void SetDebugMode();
        static void SetAFDebugLog(bool enable);
    };

    class ABTest {
    public:
        static constexpr const char* kJavaClass = "com.ozo.companysdk.abtest.OZOABTestManager";

        static void Init(int cid, int cid2);
        // The answer comes later as the message `methodName` to the object `objectName`.
        static void Fectch(const std::string& objectName, const std::string& methodName, const std::vector<int>& sids,
                           int userType, const std::string& channel);
        static void Fectch(const std::string& objectName, const std::string& methodName, const std::vector<int>& sids);
        static bool ContainsKey(const std::string& key);
        static std::string GetStringCfgValue(const std::string& key);
        static int GetIntCfgValue(const std::string& key);
        static bool CanReadCfgValue();
        static void EnableLog(bool enable);
    };
};
