#include "host/AppUtils.h"

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/java/JavaClass.h"

namespace {
constexpr const char* kUploaderClass = "com.base.statistics.StatisticsUploader";
constexpr const char* kTrackerClass = "com.uac.UACTracker";
constexpr const char* kBuildConfigClass = "com.hueful.artbook.BuildConfig";
constexpr const char* kAppUtilsClass = "com.work.util.KilnAppUtils";
constexpr const char* kAbtestSdkClass = "com.base.outside.AbtestSdk";
constexpr const char* kToastClass = "android.widget.Toast";
constexpr const char* kStoreClass = "com.kavo.blokz.util.AppUtil";

java::JavaObject Activity() { return java::JavaClass::CurrentActivity(); }
java::JavaObject Uploader() { return java::JavaClass(kUploaderClass).CallStaticObject("getInstance", Activity()); }
java::JavaClass Kiln() { return java::JavaClass(kAppUtilsClass); }
}  // namespace

// The body is empty, but callers still build their text before the call, so that cost remains.
void AppUtils::ShowLog(const std::string& /*text*/) {}

void AppUtils::Upload101(const std::string& operationCode, const std::string& statisticsObject,
                         const std::string& entrance, const std::string& tabId, bool success) {
    ShowLog("Upload101 code=" + operationCode + ", obj=" + statisticsObject + ", ent=" + entrance + ", tab=" + tabId);
    Uploader().Call("upload101Statistics", operationCode, statisticsObject, entrance, tabId, success);
}

void AppUtils::Upload103WithTab(const std::string& operationCode, const std::string& statisticsObject, int tabId) {
    ShowLog(fmt::format("Upload103 code={}, obj={}, tab={}", operationCode, statisticsObject, tabId));
    // Shares the Java name "upload103Statistics" with Upload103 and differs by its arguments:
    // three here, four there with the entrance last.
    Uploader().Call("upload103Statistics", operationCode, statisticsObject, static_cast<int32_t>(tabId));
}

void AppUtils::Upload103(const std::string& operationCode, const std::string& statisticsObject,
                         const std::string& entrance, int tabId) {
    ShowLog(fmt::format("Upload103 code={}, obj={}, ent={}, tab={}", operationCode, statisticsObject, entrance, tabId));
    Uploader().Call("upload103Statistics", operationCode, statisticsObject, static_cast<int32_t>(tabId), entrance);
}

void AppUtils::SendHostMessage(int what, int arg1, int arg2) {
    ShowLog(fmt::format("SendMessage: what={}, arg1={}, arg2={}", what, arg1, arg2));
    // The overload with extra calls the same Java name with a fourth argument, so the argument
    // list tells the two apart.
    Activity().Call("sendMessage", static_cast<int32_t>(what), static_cast<int32_t>(arg1), static_cast<int32_t>(arg2));
}

void AppUtils::SendHostMessage(int what, int arg1, int arg2, const std::string& extra) {
    ShowLog(fmt::format("SendMessage: what={}, arg1={}, arg2={}, extra={}", what, arg1, arg2, extra));
    Activity().Call("sendMessage", static_cast<int32_t>(what), static_cast<int32_t>(arg1), static_cast<int32_t>(arg2),
                    extra);
}

void AppUtils::PostHostMessage(int what, int arg1, int arg2, int64_t delay) {
    ShowLog(fmt::format("PostMessage: what={}, arg1={}, arg2={}, delay={}", what, arg1, arg2, delay));
    Activity().Call("PostHostMessage", static_cast<int32_t>(what), static_cast<int32_t>(arg1),
                    static_cast<int32_t>(arg2), delay);
}

// The delay stays last here as well, so extra sits between arg2 and the delay, both in this
// signature and in the Java call.
void AppUtils::PostHostMessage(int what, int arg1, int arg2, const std::string& extra, int64_t delay) {
    ShowLog(fmt::format("PostMessage: what={}, arg1={}, arg2={}, extra={}, delay={}", what, arg1, arg2, extra, delay));
    Activity().Call("PostMessage", static_cast<int32_t>(what), static_cast<int32_t>(arg1), static_cast<int32_t>(arg2),
                    extra, delay);
}

std::string AppUtils::GetInternalStorage() { return Activity().Call<std::string>("getInternalStorage"); }

void AppUtils::UACTrackEvent(const std::string& eventName) {
    java::JavaClass(kTrackerClass).CallStatic("trackEvent", Activity(), eventName);
}
void AppUtils::UACTrackEvent(const std::string& eventName, int count) {
    java::JavaClass(kTrackerClass).CallStatic("trackEvent", Activity(), eventName, static_cast<int32_t>(count));
}
void AppUtils::UACTrackPurchaseEvent(const std::string& eventName, int count, const std::string& value) {
    java::JavaClass(kTrackerClass)
        .CallStatic("trackPurchaseEvent", Activity(), eventName, static_cast<int32_t>(count), value);
}
void AppUtils::UACTrackEventTotalCount(const std::string& eventName, int count) {
    java::JavaClass(kTrackerClass)
        .CallStatic("trackEventTotalCount", Activity(), eventName, static_cast<int32_t>(count));
}

// Reads a static field of the Java class, as VERSION_NAME does, where the neighbouring wrappers
// call methods.
int AppUtils::VERSION_CODE() { return java::JavaClass(kBuildConfigClass).GetStatic<int32_t>("VERSION_CODE"); }
std::string AppUtils::VERSION_NAME() {
    return java::JavaClass(kBuildConfigClass).GetStatic<std::string>("VERSION_NAME");
}

std::string AppUtils::GetRequestPhead() { return Kiln().CallStaticString("getPhead", Activity()); }
// This call and GetUserFrom take no activity, unlike the other Kiln wrappers; adding one would
// change the argument list Java is asked for.
std::string AppUtils::GetBuyChannel() { return Kiln().CallStaticString("getBuychannel"); }
int AppUtils::GetUserFrom() { return Kiln().CallStaticInt("getUseFrom"); }
std::string AppUtils::GetDeviceID() { return Kiln().CallStaticString("getAndroidId", Activity()); }
std::string AppUtils::GetDeviceInfo4RedeemCode() { return Kiln().CallStaticString("getDeviceInfo", Activity()); }
bool AppUtils::IsMarketExist() { return Kiln().CallStaticBool("isMarketExist", Activity()); }
// The time is passed on as a 64-bit value without conversion, so its unit is whatever the Java
// method expects.
void AppUtils::SetChestNotificationTime(int type, int64_t time) {
    Kiln().CallStatic("setChestNotificationTime", Activity(), static_cast<int32_t>(type), time);
}
// The result is what the Java call returns. The operation, gameObject and callback strings are
// handed over unchanged, after the image facts, and nothing here waits for a later answer.
bool AppUtils::SaveImageToGallery(const std::string& path, int width, int height, bool hasAlpha,
                                  const std::string& operation, const std::string& gameObject,
                                  const std::string& callback) {
    return Kiln().CallStaticBool("saveImageToGallery", Activity(), path, static_cast<int32_t>(width),
                                 static_cast<int32_t>(height), hasAlpha, operation, gameObject, callback);
}
// The last string has two possible meanings, but it is passed as one argument; telling them apart
// is left to the Java side.
void AppUtils::ShareImage(const std::string& path, int width, int height, bool hasAlpha,
                          const std::string& targetPackageOrChooserTitle) {
    Kiln().CallStatic("shareImage", Activity(), path, static_cast<int32_t>(width), static_cast<int32_t>(height),
                      hasAlpha, targetPackageOrChooserTitle);
}
void AppUtils::CopyToClipboard(const std::string& text, const std::string& toastText) {
    Kiln().CallStatic("CopyToClipboard", Activity(), text, toastText);
}
std::string AppUtils::GetLang() { return Kiln().CallStaticString("getLang", Activity()); }
std::string AppUtils::GetCountry() { return Kiln().CallStaticString("getCountry", Activity()); }
std::string AppUtils::GetDefaultCountry() { return Kiln().CallStaticString("getDefaultCountry", Activity()); }
void AppUtils::SetLocalizationLanguage(const std::string& language) {
    Kiln().CallStatic("setLocalizationLanguage", Activity(), language);
}

bool AppUtils::IsInterstitialWild() {
    return java::JavaClass(kAbtestSdkClass).CallStaticBool("isInterstitialWild", Activity());
}
bool AppUtils::GetInfoFlowAbtestResult() {
    return java::JavaClass(kAbtestSdkClass).CallStaticBool("GetInfoFlowAbtestResult", Activity());
}

void AppUtils::ReadyToHideSplashScreen(float restSeconds) { Activity().Call("readyToHideSplashScreen", restSeconds); }
void AppUtils::HideSplashScreen() { Activity().Call("hideSplashScreen"); }

void AppUtils::ShowToast(const std::string& msg) {
    const java::JavaClass toast(kToastClass);
    // The duration constant is read from the Toast class itself, so no copy of its number is kept
    // here.
    const int32_t length = toast.GetStatic<int32_t>("LENGTH_SHORT");
    // makeText only builds the toast and returns it; without the show call on that object nothing
    // would appear.
    toast.CallStaticObject("makeText", Activity(), msg, length).Call("show");
}

void AppUtils::Vibrate(int64_t milliseconds) {
    // getSystemService returns a plain object, so the result is held as a JavaObject and vibrate
    // is looked up on it by name. The length is in milliseconds.
    Activity().Call<java::JavaObject>("getSystemService", std::string("vibrator")).Call("vibrate", milliseconds);
}

void AppUtils::GotoPlayStore() { java::JavaClass(kStoreClass).CallStatic("goToGooglePlayStore", Activity()); }

bool AppUtils::HasHost() {
    // Any value other than 0 is an earlier answer, so Java is not asked again: 1 gives true and -1
    // gives false.
    if (sHasHost != 0) return sHasHost > 0;
    const java::JavaObject activity = Activity();
    // The null check comes first, so isHost is not invoked on a missing activity. has_value asks
    // whether the call gave an answer at all, not whether that answer was true.
    const bool answered = !activity.isNull() && activity.Invoke("isHost", {}, java::JavaType::Bool).has_value();
    sHasHost = answered ? 1 : -1;
    return sHasHost > 0;
}

float AppUtils::GetScreenDensity() {
    // Without a host the density is worked out from the screen's dpi: 480 / 240 gives 2.0. This
    // result is not stored, so it is computed again on the next call.
    if (!HasHost()) return engine::Application::screenDpi() / kDpiPerDensity;
    // 0 stands for not yet asked, so Java is called until it gives a density other than 0, and
    // that one is kept.
    if (sScreenDensity == 0) sScreenDensity = Activity().Call<float>("getScreenDensity");
    return sScreenDensity;
}

// Asks the engine and not Java, so it needs no activity.
bool AppUtils::IsNetworkConnected() { return engine::Application::internetReachable(); }

// An Android activity is itself a context, so it is returned as it is.
java::JavaObject AppUtils::GetContext() { return Activity(); }
