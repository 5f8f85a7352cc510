/*
 * Keeps process-wide application settings in file-level statics behind static accessors. An empty
 * path means "not set": the getters for persistent and shipped data then fill in a default and
 * store it, while the cache path is derived anew on each call. ResetStatics puts everything back
 * to unset or to its starting value.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Console.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/TextResources.h"

namespace engine {

namespace {
// A function-local static is built on first use, so code running during static initialisation
// elsewhere can already call it.
std::filesystem::path& DataPath() {
    static std::filesystem::path path;
    return path;
}
std::filesystem::path& StreamingPath() {
    static std::filesystem::path path;
    return path;
}
std::filesystem::path& CachePath() {
    static std::filesystem::path path;
    return path;
}
// These starting values are repeated in ResetStatics; change both together.
bool g_headless = true;
bool g_internetReachable = true;
float g_screenDpi = 240;
std::function<void(const std::string&)>& UrlOpener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}
}  // namespace

const std::filesystem::path& Application::persistentDataPath() {
    if (DataPath().empty()) DataPath() = DefaultDataFolder();
    return DataPath();
}

namespace {
// An empty path passes through unchanged, because it stands for "use the default". If the path
// cannot be resolved, the original is kept rather than an exception thrown.
std::filesystem::path Absolute(std::filesystem::path path) {
    std::error_code error;
    std::filesystem::path absolute = path.empty() ? path : std::filesystem::absolute(path, error);
    return error ? path : absolute;
}
}  // namespace

void Application::SetPersistentDataPath(std::filesystem::path path) { DataPath() = Absolute(std::move(path)); }

const std::filesystem::path& Application::streamingAssetsPath() {
    if (StreamingPath().empty()) StreamingPath() = TextResources::Root();
    return StreamingPath();
}

void Application::SetStreamingAssetsPath(std::filesystem::path path) { StreamingPath() = std::move(path); }

// Returned by value because the fallback is a temporary. It is not stored, so it follows a later
// change of the persistent data path.
std::filesystem::path Application::temporaryCachePath() {
    return CachePath().empty() ? persistentDataPath() / "Cache" : CachePath();
}

void Application::SetTemporaryCachePath(std::filesystem::path path) { CachePath() = Absolute(std::move(path)); }

bool Application::isHeadless() { return g_headless; }
bool Application::internetReachable() { return g_internetReachable; }
void Application::SetInternetReachable(bool reachable) { g_internetReachable = reachable; }
float Application::screenDpi() { return g_screenDpi; }
void Application::SetScreenDpi(float dpi) { g_screenDpi = dpi; }
void Application::SetHeadless(bool headless) { g_headless = headless; }

void Application::OpenURL(const std::string& url) {
    if (UrlOpener()) {
        UrlOpener()(url);
    } else {
        Console::Warning("no URL opener: " + url + " not opened");
    }
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { UrlOpener() = std::move(opener); }

void Application::ResetStatics() {
    // Clearing is enough here: the next getter call works out the default again.
    DataPath().clear();
    StreamingPath().clear();
    CachePath().clear();
    g_headless = true;
    UrlOpener() = nullptr;
    g_internetReachable = true;
    g_screenDpi = 240;
}

}  // namespace engine
