#include "host/CompanySDKInterfaces.h"

#include "foundation/Log.h"
#include "host/GlobalConfig.h"
#include "platform/java/JavaClass.h"

using java::JavaClass;
using Statistics = CompanySDKInterfaces::Statistics;
using BuySDK = CompanySDKInterfaces::BuySDK;
using ABTest = CompanySDKInterfaces::ABTest;

// --- Statistics -------------------------------------------------------------------

void Statistics::Init(const std::string& /*appid*/) {
    JavaClass(kJavaClass).CallStatic("init");
    // Set after the Java call has returned, so the flag is still false while the SDK's own init
    // runs.
    s_IsInit = true;
}

void Statistics::Upload103Statistics(int /*funID*/, const std::string& operationCode,
                                     const std::string& statisticsObject, const std::string& entrance,
                                     const std::string& tabId) {
    Log::print("upload103Statistics", operationCode, ";", statisticsObject, ";", entrance, ";", tabId);
    JavaClass(kJavaClass)
        .CallStatic("upload103Statistics", GlobalConfig::ID_103, operationCode, statisticsObject, tabId, entrance);
}

void Statistics::Upload105Statistics(int funID, const std::string& operationCode, const std::string& statisticsObject,
                                     const std::string& entrance, const std::string& tabId,
                                     const std::string& relatedObject, const std::string& adid) {
    JavaClass(kJavaClass)
        .CallStatic("upload105Statistics", funID, operationCode, statisticsObject, entrance, tabId, relatedObject,
                    adid);
}

void Statistics::Upload19Statistics(bool isNewUser, const std::string& channel) {
    JavaClass(kJavaClass).CallStatic("upload19Statistics", isNewUser, channel);
}

void Statistics::Upload101Statistics(int funID, const std::string& operationCode, const std::string& statisticsObject,
                                     const std::string& entrance, const std::string& tabId, bool success) {
    JavaClass(kJavaClass)
        .CallStatic("upload101Statistics", funID, operationCode, statisticsObject, entrance, tabId, success);
}

void Statistics::Upload59Statistics(int funID, const std::string& statisticsObject, const std::string& operationCode,
                                    int result, const std::string& entrance, const std::string& position,
                                    const std::string& assObj, const std::string& remarks, const std::string& orderType,
                                    const std::string& tab) {
    JavaClass(kJavaClass)
        .CallStatic("upload59Statistics", funID, statisticsObject, operationCode, result, entrance, position, assObj,
                    remarks, orderType, tab);
}

void Statistics::Upload59Statistics(int funID, const std::vector<std::string>& statisticsObjects,
                                    const std::string& operationCode, int result, const std::string& entrance,
                                    const std::string& position, const std::string& assObj, const std::string& remarks,
                                    const std::string& orderType, const std::string& tab) {
    std::string joined;
    // The separator goes before each element except the first: {"a", "b", "c"} gives "a#b#c", one
    // element stays as it is and an empty list gives an empty text. Elements are not escaped, so
    // one that contains "#" reads like two.
    for (size_t i = 0; i < statisticsObjects.size(); ++i) {
        if (i > 0) joined += "#";
        joined += statisticsObjects[i];
    }
    // `joined` is a std::string, so this picks the single-object overload and does not call itself
    // again.
    Upload59Statistics(funID, joined, operationCode, result, entrance, position, assObj, remarks, orderType, tab);
}

void Statistics::EnableLog(bool enable) { JavaClass(kJavaClass).CallStatic("enableLog", enable); }

void Statistics::SetProtocal105IdForiOS(const std::string& /*id*/) {}

// --- BuySDK -----------------------------------------------------------------------

void BuySDK::Init(int fun45Id, const std::string& cid, const std::string& productKey, const std::string& accessKey,
                  bool isOldUserWithoutBuySDK) {
    // The final bool is what tells this overload from the empty one below. A call that leaves it
    // out still compiles, but then does nothing.
    JavaClass(kJavaClass).CallStatic("init", fun45Id, cid, productKey, accessKey, isOldUserWithoutBuySDK);
}

void BuySDK::Init(int /*funId*/, const std::string& /*afkey*/, const std::string& /*appid*/,
                  const std::string& /*cid*/) {}

int BuySDK::GetUserType() { return JavaClass(kJavaClass).CallStaticInt("getUserType"); }

std::string BuySDK::GetChannel() { return JavaClass(kJavaClass).CallStaticString("getChannel"); }

void BuySDK::AFStaitistic(const std::string& name, const std::string& value, const std::string& eventType) {
    // Only the event type goes to the log; the name and the value are passed to Java without being
    // logged.
    Log::print("AFStaitistic", eventType);
    JavaClass(kJavaClass).CallStatic("afStaitistic", name, value, eventType);
}

// The Java name starts with a capital here, unlike its neighbours. Java method names are
// case-sensitive, so it must stay as the Java class spells it.
void BuySDK::SetDebugMode() { JavaClass(kJavaClass).CallStatic("SetDebugMode"); }

void BuySDK::SetAFDebugLog(bool enable) { JavaClass(kJavaClass).CallStatic("setAFDebugLog", enable); }

// --- ABTest -----------------------------------------------------------------------

void ABTest::Init(int cid, int cid2) { JavaClass(kJavaClass).CallStatic("init", cid, cid2); }

// Returns nothing itself. `objectName` and `methodName` must name a live scene object and a
// message it handles by the time the answer comes.
void ABTest::Fectch(const std::string& objectName, const std::string& methodName, const std::vector<int>& sids,
                    int userType, const std::string& channel) {
    JavaClass(kJavaClass).CallStatic("fectch", objectName, methodName, sids, userType, channel);
}

// Same Java method name with three arguments instead of five, so the Java side is asked for a
// different overload, without user type and channel.
void ABTest::Fectch(const std::string& objectName, const std::string& methodName, const std::vector<int>& sids) {
    JavaClass(kJavaClass).CallStatic("fectch", objectName, methodName, sids);
}

// Lets a caller tell an absent key from one whose value happens to look like a default.
bool ABTest::ContainsKey(const std::string& key) { return JavaClass(kJavaClass).CallStaticBool("containsKey", key); }

std::string ABTest::GetStringCfgValue(const std::string& key) {
    return JavaClass(kJavaClass).CallStaticString("getStringCfgValue", key);
}

int ABTest::GetIntCfgValue(const std::string& key) {
    return JavaClass(kJavaClass).CallStaticInt("getIntCfgValue", key);
}

bool ABTest::CanReadCfgValue() { return JavaClass(kJavaClass).CallStaticBool("canReadCfgValue"); }

void ABTest::EnableLog(bool enable) { JavaClass(kJavaClass).CallStatic("enableLog", enable); }
