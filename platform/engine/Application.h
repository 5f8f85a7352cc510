#pragma once
// Process-wide facts about the running application: where its persistent data lives,
// where its shipped data lies, whether it runs headless.
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    // The persistent data folder (saves, records, logs). Set at start-up from
    // --data-dir or DefaultDataFolder(); tests point it at a temporary folder. Kept
    // absolute, as on a device, so that a file under it has a file:// URL.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    // The temporary cache folder (downloads that may be fetched again): the folder set
    // here (kept absolute), else "Cache" inside the persistent data folder. Not created
    // by this call.
    static std::filesystem::path temporaryCachePath();
    static void SetTemporaryCachePath(std::filesystem::path path);

    // The data shipped with the app, read-only (bundles, text resources). Defaults to
    // the text resources' root, the source tree's data folder.
    static const std::filesystem::path& streamingAssetsPath();
    static void SetStreamingAssetsPath(std::filesystem::path path);

    // Opens a web address in the system browser through the opener the host set;
    // without one the call is logged and dropped.
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    // The app's package id, as the host knows it.
    static constexpr const char* identifier() { return "com.lanesweep.game"; }

    // Whether the device reports any internet connection (set by the host app).
    static bool internetReachable();
    static void SetInternetReachable(bool reachable);
    // The screen's dots per inch; 240 unless the platform says otherwise.
    static float screenDpi();
    static void SetScreenDpi(float dpi);

    static bool isHeadless();
    static void SetHeadless(bool headless);

    // Back to the defaults above, for the next engine in this process.
    static void ResetStatics();
};

}  // namespace engine
