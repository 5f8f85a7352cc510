#pragma once
// Static bridge to the maker's cash-out SDK in the host app: one operation per Java
// method, converting arguments and results and nothing else. Answers that come later
// arrive as host messages to the object and method passed.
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
    static void OpenDetail();
    static void OpenGiftCard();
    static void OpenCashOut();
    static void ShowSlot(int sceneID);
    static void UpdateUserInfo(const std::string& obj, const std::string& method);
    // The SDK's values; -1 (or "" for texts) when it has none.
    static float GetCash();
    static int GetCoin();
    static std::string GetCurrencyFlag();
    static std::string getCountry();
    static void UpdateCurrencyInfo(const std::string& obj, const std::string& method);
    static float GetDollarCurrencyRate();
    static float GetScale();
    static float GetLocalCurrency();
    static void LaunchEvent(int sequence, const std::string& obj, const std::string& method);
    static void UpdateGoodsInfo(const std::string& obj, const std::string& method);
    static bool IsGoodsInfoValid();
    static std::string GetGoodsInfo();
    static void Redeem(const std::string& obj, const std::string& method, int goodId, int costType,
                       const std::string& payAccount, int payAccountType);
    static void UpdateGoodsRecovery(const std::string& obj, const std::string& method);
    static bool IsGoodsRecoveryValid();
    static std::string GetGoodsRecovery();
    static void UploadBonanzaStatistics(int id, const std::string& sender, const std::string& tab,
                                        const std::string& pos, const std::string& associatedObj);
};
