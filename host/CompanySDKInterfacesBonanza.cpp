#include "host/CompanySDKInterfacesBonanza.h"

#include "host/BonanzaSDK.h"
#include "platform/java/JavaClass.h"

#include <charconv>
#include <system_error>

using java::JavaClass;

namespace {

// The SDK's own mark for "no value", compared as text before any parsing.
const char* const kMissing = "-1";

// The SDK answers numbers as text; a missing, "-1" or unreadable answer gives -1.
float NumberAnswer(const std::string& answer) {
    if (answer.empty() || answer == kMissing) return -1;
    float value = 0;
    const char* end = answer.data() + answer.size();
    // from_chars ignores the locale, so "." is the decimal point on any device. It also skips no
    // leading blanks and takes no leading "+".
    auto [stop, error] = std::from_chars(answer.data(), end, value);
    // The whole text must be consumed: "12.5" gives 12.5, while "12.5 USD" stops early and gives
    // -1 rather than a half-read number.
    return error == std::errc() && stop == end ? value : -1;
}

// An answer that is already empty stays empty, so callers have one case to test, not two.
std::string TextAnswer(const std::string& answer) { return answer == kMissing ? "" : answer; }

std::string CallText(const char* method) {
    return JavaClass(CompanySDKInterfacesBonanza::kJavaClass).CallStatic<std::string>(method);
}

}  // namespace

void CompanySDKInterfacesBonanza::Android::Init(const std::string& cid, const std::string& dataChannel, int idFor105,
                                                int userFrom, const std::string& apiKey, const std::string& apiSecret,
                                                bool enableLog, bool testServer, const std::string& apiKeyForUpload,
                                                const std::string& apiSecretForUpload) {
    JavaClass(kJavaClass)
        .CallStatic("init", cid, dataChannel, idFor105, userFrom, apiKey, apiSecret, enableLog, testServer,
                    apiKeyForUpload, apiSecretForUpload);
    DidInit = true;
    if (BonanzaSDK* facade = BonanzaSDK::Instance()) facade->Init();
}

bool CompanySDKInterfacesBonanza::IsSDKReady() { return JavaClass(kJavaClass).CallStaticBool("isSDKReady"); }

void CompanySDKInterfacesBonanza::OpenDetail() { JavaClass(kJavaClass).CallStatic("openDetail"); }
void CompanySDKInterfacesBonanza::OpenGiftCard() { JavaClass(kJavaClass).CallStatic("openGiftCard"); }
void CompanySDKInterfacesBonanza::OpenCashOut() { JavaClass(kJavaClass).CallStatic("openCashOut"); }

void CompanySDKInterfacesBonanza::ShowSlot(int sceneID) { JavaClass(kJavaClass).CallStatic("showSlot", sceneID); }

void CompanySDKInterfacesBonanza::UpdateUserInfo(const std::string& obj, const std::string& method) {
    // The capital "U" belongs to the Java name, as in "GetCash" and "Redeem"; other methods such
    // as "updateCurrencyInfo" start in lower case. The spelling has to be kept for each one.
    JavaClass(kJavaClass).CallStatic("UpdateUserInfo", obj, method);
}

float CompanySDKInterfacesBonanza::GetCash() { return NumberAnswer(CallText("GetCash")); }

int CompanySDKInterfacesBonanza::GetCoin() {
    const int coin = JavaClass(kJavaClass).CallStaticInt("GetCoin");
    // Java returns an int here, so no parsing is needed. Any negative value is folded into -1, so
    // -7 is also reported as "none", while 0 stays a real balance.
    return coin < 0 ? -1 : coin;
}

std::string CompanySDKInterfacesBonanza::GetCurrencyFlag() { return TextAnswer(CallText("GetCurrencyFlag")); }
std::string CompanySDKInterfacesBonanza::getCountry() { return TextAnswer(CallText("getCountry")); }

void CompanySDKInterfacesBonanza::UpdateCurrencyInfo(const std::string& obj, const std::string& method) {
    JavaClass(kJavaClass).CallStatic("updateCurrencyInfo", obj, method);
}

float CompanySDKInterfacesBonanza::GetDollarCurrencyRate() { return NumberAnswer(CallText("getDollarCurrencyRate")); }
float CompanySDKInterfacesBonanza::GetScale() { return NumberAnswer(CallText("getScale")); }
float CompanySDKInterfacesBonanza::GetLocalCurrency() { return NumberAnswer(CallText("getLocalCurrency")); }

void CompanySDKInterfacesBonanza::LaunchEvent(int sequence, const std::string& obj, const std::string& method) {
    // Returns before the result is known; `obj` and `method` say where the outcome is delivered.
    JavaClass(kJavaClass).CallStatic("launchEvent", sequence, obj, method);
}

void CompanySDKInterfacesBonanza::UpdateGoodsInfo(const std::string& obj, const std::string& method) {
    JavaClass(kJavaClass).CallStatic("updateGoodsInfo", obj, method);
}

bool CompanySDKInterfacesBonanza::IsGoodsInfoValid() {
    return JavaClass(kJavaClass).CallStaticBool("isGoodsInfoValid");
}

// Handed on unparsed, and "-1" is not turned into an empty text here. The reader of the goods
// string has to cope with both.
std::string CompanySDKInterfacesBonanza::GetGoodsInfo() { return CallText("getGoodsInfo"); }

void CompanySDKInterfacesBonanza::Redeem(const std::string& obj, const std::string& method, int goodId, int costType,
                                         const std::string& payAccount, int payAccountType) {
    // Object and method come first here, whereas launchEvent takes them last. Token and cash
    // redemptions share this one call and differ in `costType` and the account arguments.
    JavaClass(kJavaClass).CallStatic("Redeem", obj, method, goodId, costType, payAccount, payAccountType);
}

void CompanySDKInterfacesBonanza::UpdateGoodsRecovery(const std::string& obj, const std::string& method) {
    JavaClass(kJavaClass).CallStatic("updateGoodsRecovery", obj, method);
}

bool CompanySDKInterfacesBonanza::IsGoodsRecoveryValid() {
    return JavaClass(kJavaClass).CallStaticBool("isGoodsRecoveryValid");
}

// Kept as text, so a large value is not rounded by a float on the way; the raw answer may also be
// "-1".
std::string CompanySDKInterfacesBonanza::GetGoodsRecovery() { return CallText("getGoodsRecovery"); }

void CompanySDKInterfacesBonanza::UploadBonanzaStatistics(int id, const std::string& sender, const std::string& tab,
                                                          const std::string& pos, const std::string& associatedObj) {
    JavaClass(kJavaClass).CallStatic("uploadBonanzaStatistics", id, sender, tab, pos, associatedObj);
}
