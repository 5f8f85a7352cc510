#pragma once
// Static bridge to the maker's cash-out SDK in the host app: one operation per Java
// method, converting arguments and results and nothing else. This part holds the
// start-up side, initialisation and readiness.
#include <string>

class CompanySDKInterfacesBonanza {
public:
    static constexpr const char* kJavaClass = "com.ozo.companysdk.bonanzasdk.OZOBonanzaSDK";

    class Android {
    public:
        static inline bool DidInit = false;

        static void Init(const std::string& cid, const std::string& dataChannel, int idFor105, int userFrom,
                         const std::string& apiKey, const std::string& apiSecret, bool enableLog, bool testServer,
                         const std::string& apiKeyForUpload, const std::string& apiSecretForUpload);
    };

    static bool IsSDKReady();
};
