#pragma once
// One-call wrappers over the host activity and the host app's small classes:
// statistics uploader, host messages, attribution tracker, build config, device facts,
// gallery and share, clipboard, locale, A/B flags, splash screen, toast, vibration,
// store link, host presence and screen density.
#include <cstdint>
#include <string>

#include "platform/java/JavaObject.h"

class AppUtils {
public:
    static constexpr float DEFAULT_SCREEN_DENSITY = 2.5f;
    static constexpr float kDpiPerDensity = 240;
    enum class DeviceType { ANDROID = 0, IPHONE = 1, IPAD = 2, IPHONEX = 3 };

    inline static float sScreenDensity = 0;
    inline static int sHasHost = 0;  // 0 not asked, 1 present, -1 absent

    static void Upload101(const std::string& operationCode, const std::string& statisticsObject,
                          const std::string& entrance, const std::string& tabId, bool success);
    static void Upload103WithTab(const std::string& operationCode, const std::string& statisticsObject, int tabId);
    // The tab goes before the entrance.
    static void Upload103(const std::string& operationCode, const std::string& statisticsObject,
                          const std::string& entrance, int tabId);
    static void SendHostMessage(int what, int arg1, int arg2);
    static void SendHostMessage(int what, int arg1, int arg2, const std::string& extra);
    static void PostHostMessage(int what, int arg1, int arg2, int64_t delay);
    // Calls the Java method "PostMessage".
    static void PostHostMessage(int what, int arg1, int arg2, const std::string& extra, int64_t delay);
    static std::string GetInternalStorage();
    static void UACTrackEvent(const std::string& eventName);
    static void UACTrackEvent(const std::string& eventName, int count);
    static void UACTrackPurchaseEvent(const std::string& eventName, int count, const std::string& value);
    static void UACTrackEventTotalCount(const std::string& eventName, int count);
    static int VERSION_CODE();
    static std::string VERSION_NAME();
    static std::string GetRequestPhead();
    static std::string GetBuyChannel();
    static int GetUserFrom();
    static std::string GetDeviceID();
    static std::string GetDeviceInfo4RedeemCode();
    static bool IsMarketExist();
    static void SetChestNotificationTime(int type, int64_t time);
    static bool SaveImageToGallery(const std::string& path, int width, int height, bool hasAlpha,
                                   const std::string& operation, const std::string& gameObject,
                                   const std::string& callback);
    static void ShareImage(const std::string& path, int width, int height, bool hasAlpha,
                           const std::string& targetPackageOrChooserTitle);
    static void CopyToClipboard(const std::string& text, const std::string& toastText);
    static std::string GetLang();
    static std::string GetCountry();
    static std::string GetDefaultCountry();
    static void SetLocalizationLanguage(const std::string& language);
    static bool IsInterstitialWild();
    static bool GetInfoFlowAbtestResult();
    static void ReadyToHideSplashScreen(float restSeconds);
    static void HideSplashScreen();
    static void ShowToast(const std::string& msg);
    static void Vibrate(int64_t milliseconds);
    static void GotoPlayStore();
    // Asked once: a failing "isHost" call counts as no host for the rest of the run.
    static bool HasHost();
    static float GetScreenDensity();
    static bool IsNetworkConnected();
    static java::JavaObject GetContext();

    // The log text of a wrapper; the log sink writes nothing.
    static void ShowLog(const std::string& text);
};
