/*
 * Answers the Java calls that the game makes to its Android host. Register fills the Java classes
 * and the activity with lambdas, which return a device or configuration fact or append the call to
 * a journal: uploader and tracker calls go to statistics_, the other recorded ones to actions_.
 * Journal can also set the toast, which toastText then offers until its time is up on the engine's
 * frame clock. The lambdas hold `this`, so the object has to stay alive while those classes and
 * the activity can still be called.
 */
#include "platform/hostapp/HostUtilities.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/java/JavaInstance.h"

namespace hostapp {

namespace {
using Json = nlohmann::json;
using Obj = java::JavaObject;

std::string SchemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}
}  // namespace

// The configuration, engine and statistics journal are kept by reference and must outlive this
// object; device_ points into the same configuration. The language is copied, because the game may
// change it while the configuration stays as loaded.
HostUtilities::HostUtilities(const HostConfig& config, const std::filesystem::path& folder, engine::Engine& engine,
                             StatisticsJournal& statistics, std::function<int64_t()> clockMs)
    : config_(config),
      device_(config.device),
      folder_(folder),
      engine_(engine),
      statistics_(statistics),
      actions_(folder / kActionsFileName, std::move(clockMs)),
      language_(config.device.language) {}

// An empty toast means "journal only" and leaves a toast already on screen untouched.
void HostUtilities::Journal(const std::string& className, const std::string& method, Json args,
                            const std::string& toast) {
    actions_.Append(className, method, std::move(args));
    if (!toast.empty()) ShowToast(toast);
}

// There is one toast slot and no queue: a new text replaces the old one and restarts the time. A
// toast set at 10.0 s ends at 12.0; a second one set at 11.0 takes its place and ends at 13.0.
void HostUtilities::ShowToast(const std::string& text) {
    toast_ = text;
    toastUntil_ = engine_.frameTime() + kToastSeconds;
}

// Expiry is only this comparison; toast_ keeps its old text afterwards. The end is exclusive, so a
// toast due until 12.0 is already gone in a frame at exactly 12.0.
std::string HostUtilities::toastText() const { return engine_.frameTime() < toastUntil_ ? toast_ : std::string(); }

// A refused address gets a console warning and a journal line but no toast. An accepted one gets
// the toast whether or not a desktop opener took it; only the journal's last argument tells the
// two apart.
void HostUtilities::OpenUrl(const std::string& url) {
    const std::string scheme = SchemeOf(url);
    // A control character has no place in an address; printed, it could forge lines.
    const bool control =
        std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    const bool web = scheme == "http" || scheme == "https";
    if (!web || control) {
        // Dumping the address as JSON puts it in quotes and escapes a line feed as \n, so the
        // warning stays on one line. The replace handler substitutes invalid UTF-8, where the
        // default handler would throw.
        const std::string quoted = nlohmann::json(url).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // The scheme is judged first: an ftp address that also holds control characters is
        // reported for its scheme.
        engine::Console::Warning("host: refused to open " + quoted +
                                 (web ? ": it holds control characters" : ": only http and https pages are opened"));
        Journal("android.content.Intent", "openUrl", StatisticsJournal::Args(url, "refused"), "");
        return;
    }
    // Calling an empty std::function throws, so the opener is tested first. With no opener, or one
    // that returns false, the journal says "journalled".
    const bool opened = desktopOpener_ && desktopOpener_(url);
    Journal("android.content.Intent", "openUrl", StatisticsJournal::Args(url, opened ? "opened" : "journalled"),
            "Opening " + url);
}

// The first two helpers fill one class each; RegisterTracking gets the definer itself because it
// defines several.
void HostUtilities::Register(const ClassDefiner& define, java::JavaInstance& activity) {
    RegisterUtil(define(kUtilClass));
    RegisterAppUtils(define(kAppUtilsClass));
    RegisterTracking(define);
    RegisterActivity(activity);
}

void HostUtilities::RegisterUtil(java::JavaClassDef& definition) {
    auto& util = definition.statics();
    util.Define<void(std::string, std::string, std::string, std::string, std::string)>(
        "sendEmailWithCustomCommonInfo",
        [this](std::string address, std::string subject, std::string infos, std::string suggestion, std::string info) {
            Journal(kUtilClass, "sendEmailWithCustomCommonInfo",
                    StatisticsJournal::Args(address, subject, infos, suggestion, info), "Mail to " + address);
        });
    util.Define<void(std::string, std::string, std::string)>(
        "sendEmailWithCommonInfo", [this](std::string address, std::string subject, std::string infos) {
            Journal(kUtilClass, "sendEmailWithCommonInfo", StatisticsJournal::Args(address, subject, infos),
                    "Mail to " + address);
        });
    // The duration is only recorded and shown: 50 gives the toast "Bzzz (50 ms)".
    util.Define<void(int32_t)>("vibrator", [this](int32_t ms) {
        Journal(kUtilClass, "vibrator", StatisticsJournal::Args(ms), "Bzzz (" + std::to_string(ms) + " ms)");
    });
    // Lambdas read device_ at the time of the call, not at registration.
    util.Define<int32_t()>("getScreenWidth", [this] { return device_.screenWidth; });
    util.Define<int32_t()>("getScreenHeight", [this] { return device_.screenHeight; });
}

// The leading Obj argument of these methods is ignored. Answers that include the language use
// language_, so they follow setLocalizationLanguage, while the country always comes from the
// configuration.
void HostUtilities::RegisterAppUtils(java::JavaClassDef& definition) {
    auto& kiln = definition.statics();
    // The answer is JSON text. The library's default object type sorts its keys, so they come out
    // as aid, channel, country, lang, whatever the order written here.
    kiln.Define<std::string(Obj)>("getPhead", [this](Obj) {
        return Json{{"aid", device_.deviceId},
                    {"lang", language_},
                    {"country", device_.country},
                    {"channel", config_.buy.channel}}
            .dump();
    });
    kiln.Define<std::string()>("getBuychannel", [this] { return config_.buy.channel; });
    kiln.Define<int32_t()>("getUseFrom", [this] { return config_.buy.userType; });
    kiln.Define<std::string(Obj)>("getAndroidId", [this](Obj) { return device_.deviceId; });
    // For id "d1", a 1080 by 1920 screen, language "en" and country "US" the answer is
    // "d1;1080x1920;en_US".
    kiln.Define<std::string(Obj)>("getDeviceInfo", [this](Obj) {
        return device_.deviceId + ";" + std::to_string(device_.screenWidth) + "x" +
               std::to_string(device_.screenHeight) + ";" + language_ + "_" + device_.country;
    });
    kiln.Define<bool(Obj)>("isMarketExist", [this](Obj) { return device_.marketPresent; });
    // The time is journalled as given; no notification is scheduled here.
    kiln.Define<void(Obj, int32_t, int64_t)>("setChestNotificationTime", [this](Obj, int32_t type, int64_t time) {
        Journal(kAppUtilsClass, "setChestNotificationTime", StatisticsJournal::Args(type, time), "");
    });
    // No picture is copied: success means that `path` names a regular file at this moment. The
    // error_code overload turns a missing or unreadable path into false instead of an exception,
    // and the result is journalled as the last argument.
    kiln.Define<bool(Obj, std::string, int32_t, int32_t, bool, std::string, std::string, std::string)>(
        "saveImageToGallery", [this](Obj, std::string path, int32_t width, int32_t height, bool alpha,
                                     std::string operation, std::string object, std::string method) {
            std::error_code error;
            const bool saved = std::filesystem::is_regular_file(path, error);
            Journal(kAppUtilsClass, "saveImageToGallery",
                    StatisticsJournal::Args(path, width, height, alpha, operation, object, method, saved),
                    saved ? "Saved to the gallery" : "Could not save the picture");
            return saved;
        });
    kiln.Define<void(Obj, std::string, int32_t, int32_t, bool, std::string)>(
        "shareImage", [this](Obj, std::string path, int32_t width, int32_t height, bool alpha, std::string target) {
            Journal(kAppUtilsClass, "shareImage", StatisticsJournal::Args(path, width, height, alpha, target),
                    "Sharing the picture");
        });
    // The game supplies the toast text itself; when it passes an empty one, the copy is journalled
    // without a toast.
    kiln.Define<void(Obj, std::string, std::string)>(
        "CopyToClipboard", [this](Obj, std::string text, std::string toast) {
            Journal(kAppUtilsClass, "CopyToClipboard", StatisticsJournal::Args(text, toast), toast);
        });
    kiln.Define<std::string(Obj)>("getLang", [this](Obj) { return language_; });
    kiln.Define<std::string(Obj)>("getCountry", [this](Obj) { return device_.country; });
    kiln.Define<std::string(Obj)>("getDefaultCountry", [this](Obj) { return device_.country; });
    // The value is taken unchecked and is not written back to the configuration, so a new
    // HostUtilities starts from the configured language again.
    kiln.Define<void(Obj, std::string)>("setLocalizationLanguage", [this](Obj, std::string language) {
        language_ = language;
        Journal(kAppUtilsClass, "setLocalizationLanguage", StatisticsJournal::Args(language), "");
    });
}

// Uploader and tracker handlers append to statistics_ directly, bypassing Journal, so they never
// raise a toast. The Toast and store handlers further down do go through Journal.
void HostUtilities::RegisterTracking(const ClassDefiner& define) {
    auto& uploader = define(kUploaderClass);
    // One uploader object is made at registration. The getInstance lambda shares its ownership, so
    // each call returns the same object and it lives as long as that definition.
    auto instance = std::make_shared<java::JavaInstance>(kUploaderClass);
    auto& methods = instance->methods();
    methods.Define<void(std::string, std::string, std::string, std::string, bool)>(
        "upload101Statistics",
        [this](std::string code, std::string object, std::string entrance, std::string tab, bool success) {
            statistics_.Append(kUploaderClass, "upload101Statistics",
                               StatisticsJournal::Args(code, object, entrance, tab, success));
        });
    methods.Define<void(std::string, std::string, int32_t)>(
        "upload103Statistics", [this](std::string code, std::string object, int32_t tab) {
            statistics_.Append(kUploaderClass, "upload103Statistics", StatisticsJournal::Args(code, object, tab));
        });
    // The name is defined a second time with a longer signature; the entrance comes last in the
    // journal, after the tab, unlike in upload101Statistics.
    methods.Define<void(std::string, std::string, int32_t, std::string)>(
        "upload103Statistics", [this](std::string code, std::string object, int32_t tab, std::string entrance) {
            statistics_.Append(kUploaderClass, "upload103Statistics",
                               StatisticsJournal::Args(code, object, tab, entrance));
        });
    uploader.statics().Define<Obj(Obj)>("getInstance", [instance](Obj) { return Obj(instance); });

    auto& tracker = define(kTrackerClass).statics();
    tracker.Define<void(Obj, std::string)>("trackEvent", [this](Obj, std::string name) {
        statistics_.Append(kTrackerClass, "trackEvent", StatisticsJournal::Args(name));
    });
    tracker.Define<void(Obj, std::string, int32_t)>("trackEvent", [this](Obj, std::string name, int32_t count) {
        statistics_.Append(kTrackerClass, "trackEvent", StatisticsJournal::Args(name, count));
    });
    tracker.Define<void(Obj, std::string, int32_t, std::string)>(
        "trackPurchaseEvent", [this](Obj, std::string name, int32_t count, std::string value) {
            statistics_.Append(kTrackerClass, "trackPurchaseEvent", StatisticsJournal::Args(name, count, value));
        });
    tracker.Define<void(Obj, std::string, int32_t)>(
        "trackEventTotalCount", [this](Obj, std::string name, int32_t count) {
            statistics_.Append(kTrackerClass, "trackEventTotalCount", StatisticsJournal::Args(name, count));
        });

    auto& build = define(kBuildConfigClass);
    build.DefineField<int32_t>("VERSION_CODE", [] { return kVersionCode; });
    build.DefineField<std::string>("VERSION_NAME", [] { return std::string(kVersionName); });

    auto& abtest = define(kAbtestSdkClass).statics();
    // Both answers are fixed to false and cannot be configured.
    abtest.Define<bool(Obj)>("isInterstitialWild", [](Obj) { return false; });
    abtest.Define<bool(Obj)>("GetInfoFlowAbtestResult", [](Obj) { return false; });

    auto& toastClass = define(kToastClass);
    toastClass.DefineField<int32_t>("LENGTH_SHORT", [] { return 0; });
    // makeText only builds the object; nothing is journalled or shown until the game calls show on
    // it. The lambda copies text and length, so each toast keeps its own and can be shown again.
    // The length is merely journalled: the time on screen is kToastSeconds in any case.
    toastClass.statics().Define<Obj(Obj, std::string, int32_t)>(
        "makeText", [this](Obj, std::string text, int32_t length) {
            auto toast = std::make_shared<java::JavaInstance>(kToastClass);
            toast->methods().Define<void()>("show", [this, text, length] {
                Journal(kToastClass, "show", StatisticsJournal::Args(text, length), text);
            });
            return Obj(toast);
        });

    // The explicit empty array keeps the arguments a JSON array; a default-constructed Json would
    // be null.
    define(kStoreClass).statics().Define<void(Obj)>("goToGooglePlayStore", [this](Obj) {
        Journal(kStoreClass, "goToGooglePlayStore", Json::array(), "Opening the store");
    });
}

// Messages and splash-screen calls are only journalled, without a toast. The class name is copied
// into each lambda that needs it because `owner` ends with this function. hostPresent is read
// once, here, so changing it later neither adds nor removes "isHost".
void HostUtilities::RegisterActivity(java::JavaInstance& activity) {
    auto& methods = activity.methods();
    const std::string owner = activity.className();
    methods.Define<void(int32_t, int32_t, int32_t)>("sendMessage", [this, owner](int32_t what, int32_t a1, int32_t a2) {
        actions_.Append(owner, "sendMessage", StatisticsJournal::Args(what, a1, a2));
    });
    methods.Define<void(int32_t, int32_t, int32_t, std::string)>(
        "sendMessage", [this, owner](int32_t what, int32_t a1, int32_t a2, std::string extra) {
            actions_.Append(owner, "sendMessage", StatisticsJournal::Args(what, a1, a2, extra));
        });
    // The delay is recorded as an argument; the journal line is written at once, not after the
    // delay.
    methods.Define<void(int32_t, int32_t, int32_t, int64_t)>(
        "PostHostMessage", [this, owner](int32_t what, int32_t a1, int32_t a2, int64_t delay) {
            actions_.Append(owner, "PostHostMessage", StatisticsJournal::Args(what, a1, a2, delay));
        });
    methods.Define<void(int32_t, int32_t, int32_t, std::string, int64_t)>(
        "PostMessage", [this, owner](int32_t what, int32_t a1, int32_t a2, std::string extra, int64_t delay) {
            actions_.Append(owner, "PostMessage", StatisticsJournal::Args(what, a1, a2, extra, delay));
        });
    // This is the folder given to the constructor, the same one that holds the actions journal.
    methods.Define<std::string()>("getInternalStorage", [this] { return folder_.string(); });
    methods.Define<void(float)>("readyToHideSplashScreen", [this, owner](float rest) {
        actions_.Append(owner, "readyToHideSplashScreen", StatisticsJournal::Args(rest));
    });
    methods.Define<void()>("hideSplashScreen",
                           [this, owner] { actions_.Append(owner, "hideSplashScreen", Json::array()); });
    // A single vibrator object is shared by all getSystemService calls. Its duration is 64-bit,
    // unlike that of the util class's vibrator.
    auto vibratorService = std::make_shared<java::JavaInstance>("android.os.Vibrator");
    vibratorService->methods().Define<void(int64_t)>("vibrate", [this](int64_t ms) {
        Journal("android.os.Vibrator", "vibrate", StatisticsJournal::Args(ms), "Bzzz (" + std::to_string(ms) + " ms)");
    });
    // A name other than exactly "vibrator" gets an empty object.
    methods.Define<Obj(std::string)>("getSystemService", [vibratorService](std::string name) {
        return name == "vibrator" ? Obj(vibratorService) : Obj();
    });
    // An engine without the host app's extensions has no "isHost": the call fails.
    if (device_.hostPresent) methods.Define<bool()>("isHost", [] { return true; });
    methods.Define<float()>("getScreenDensity", [this] { return static_cast<float>(device_.density); });
}

}  // namespace hostapp
