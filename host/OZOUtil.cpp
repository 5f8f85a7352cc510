/*
 * Forwards mail, vibration and screen-size requests to static methods of one Java class object
 * shared by the whole file. Lists are flattened to a single string before they cross to Java.
 */
#include "host/OZOUtil.h"

#include "platform/java/JavaClass.h"

namespace {
// Opened once and reused by every call.
const java::JavaClass& UtilClass() {
    // A function-local static is built at the first call rather than at program load, so Java is
    // not touched before a request needs it.
    static const java::JavaClass utilAndroidClass(OZOUtil::kJavaClass);
    return utilAndroidClass;
}
}  // namespace

std::string OZOUtil::JoinInfos(const std::vector<std::string>& additionalInfos) {
    std::string joined;
    // The entries "a" and "b" become "a\nb\n", with a line break after the last one too.
    for (const std::string& info : additionalInfos) joined += info + "\n";
    return joined;
}

void OZOUtil::sendEmailWithCustomCommonInfo(const std::string& address, const std::string& subject,
                                            const std::vector<std::string>& additionalInfos,
                                            const std::string& suggestionText, const std::string& infoText) {
    UtilClass().CallStatic("sendEmailWithCustomCommonInfo", address, subject, JoinInfos(additionalInfos),
                           suggestionText, infoText);
}

void OZOUtil::sendEmailWithCommonInfo(const std::string& address, const std::string& subject,
                                      const std::vector<std::string>& additionalInfos) {
    UtilClass().CallStatic("sendEmailWithCommonInfo", address, subject, JoinInfos(additionalInfos));
}

void OZOUtil::Vibrator(int milliseconds) { UtilClass().CallStatic("vibrator", static_cast<int32_t>(milliseconds)); }

OZOUtil::Vector2Int OZOUtil::GetScreenSize() {
    // Braced initialisers run left to right, so the width is asked for first and lands in x.
    return {UtilClass().CallStaticInt("getScreenWidth"), UtilClass().CallStaticInt("getScreenHeight")};
}

OZOUtil::Vector2Int OZOUtil::GetScreenSizeForAdmob() { return GetScreenSize(); }
