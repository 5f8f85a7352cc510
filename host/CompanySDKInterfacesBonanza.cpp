#include "host/CompanySDKInterfacesBonanza.h"

#include "platform/java/JavaClass.h"

using java::JavaClass;

void CompanySDKInterfacesBonanza::Android::Init(const std::string& cid, const std::string& dataChannel, int idFor105,
                                                int userFrom, const std::string& apiKey, const std::string& apiSecret,
                                                bool enableLog, bool testServer, const std::string& apiKeyForUpload,
                                                const std::string& apiSecretForUpload) {
    JavaClass(kJavaClass).CallStatic("init", cid, dataChannel, idFor105, userFrom, apiKey, apiSecret, enableLog,
                                     testServer, apiKeyForUpload, apiSecretForUpload);
    DidInit = true;
}

bool CompanySDKInterfacesBonanza::IsSDKReady() { return JavaClass(kJavaClass).CallStaticBool("isSDKReady"); }
