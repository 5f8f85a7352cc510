#pragma once
// The host app's small services: the maker's util class (support mail, vibration,
// screen size), the app-utility class (device facts, clipboard, gallery, share,
// locale), the attribution tracker, the build config, the store link, the Android
// toast, the statistics uploader and the activity's own methods. What they answer
// comes from the "device" section of the host configuration. Calls a user would
// notice (mail, toast, vibration, clipboard, store, gallery, share, web pages) are
// appended to <data>/host/actions.jsonl, and the shown ones put a short toast on
// screen (HostToastOverlay).
//
// Web pages: only http and https addresses are opened (handed to the desktop opener
// in a window run, journalled only when headless); any other scheme is refused with a
// console line and journalled as refused.
#include <functional>
#include <string>

#include "platform/hostapp/HostConfig.h"
#include "platform/hostapp/StatisticsJournal.h"
#include "platform/java/JavaClassDef.h"
#include "platform/java/JavaObject.h"

namespace engine {
class Engine;
}

namespace hostapp {

class HostUtilities {
public:
    static constexpr const char* kUtilClass = "com.ozo.util.Util";
    static constexpr const char* kAppUtilsClass = "com.work.util.KilnAppUtils";
    static constexpr const char* kUploaderClass = "com.base.statistics.StatisticsUploader";
    static constexpr const char* kTrackerClass = "com.uac.UACTracker";
    static constexpr const char* kBuildConfigClass = "com.hueful.artbook.BuildConfig";
    static constexpr const char* kAbtestSdkClass = "com.base.outside.AbtestSdk";
    static constexpr const char* kToastClass = "android.widget.Toast";
    static constexpr const char* kStoreClass = "com.kavo.blokz.util.AppUtil";
    static constexpr const char* kActionsFileName = "actions.jsonl";
    static constexpr int kVersionCode = 6;
    static constexpr const char* kVersionName = "1.0.6";
    static constexpr double kToastSeconds = 2;

    using ClassDefiner = std::function<java::JavaClassDef&(const char* className)>;

    HostUtilities(const HostConfig& config, const std::filesystem::path& folder, engine::Engine& engine,
                  StatisticsJournal& statistics, std::function<int64_t()> clockMs);

    // Registers the classes through `define` and the activity's methods on `activity`.
    void Register(const ClassDefiner& define, java::JavaInstance& activity);

    // Opens a web page as the host would (see above).
    void OpenUrl(const std::string& url);
    // The window run's opener, handed every accepted address; none in headless runs.
    void SetDesktopOpener(std::function<bool(const std::string&)> opener) { desktopOpener_ = std::move(opener); }

    StatisticsJournal& actions() { return actions_; }
    // The toast on screen now, empty when none.
    std::string toastText() const;
    void ShowToast(const std::string& text);

private:
    void Journal(const std::string& className, const std::string& method, nlohmann::json args,
                 const std::string& toast);
    void RegisterUtil(java::JavaClassDef& definition);
    void RegisterAppUtils(java::JavaClassDef& definition);
    void RegisterTracking(const ClassDefiner& define);
    void RegisterActivity(java::JavaInstance& activity);

    const HostConfig& config_;
    const DeviceConfig& device_;
    std::filesystem::path folder_;
    engine::Engine& engine_;
    StatisticsJournal& statistics_;
    StatisticsJournal actions_;
    std::function<bool(const std::string&)> desktopOpener_;
    std::string toast_;
    double toastUntil_ = -1;
    std::string language_;
};

}  // namespace hostapp
