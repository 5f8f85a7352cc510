#include "platform/net/CurlSetup.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/net/NetSettings.h"

namespace engine {

namespace {
// The system's hashed certificate folder, kept in use when an extra CA file replaces
// libcurl's default bundle, so the extra file adds trust rather than narrowing it.
constexpr const char* kSystemCaFolder = "/etc/ssl/certs";
// libcurl keeps a pointer to the connect-to list for the whole transfer, so each list
// made stays alive for the process; a new one is made only when the routes change.
const curl_slist* ConnectToList() {
    static std::mutex mutex;
    static std::vector<std::string> madeFor;
    static std::vector<std::unique_ptr<curl_slist, void (*)(curl_slist*)>> lists;
    const std::vector<std::string> routes = NetSettings::localNameRoutes();
    std::lock_guard lock(mutex);
    if (routes.empty()) return nullptr;
    if (lists.empty() || routes != madeFor) {
        curl_slist* list = nullptr;
        for (const std::string& route : routes) list = curl_slist_append(list, route.c_str());
        lists.emplace_back(list, &curl_slist_free_all);
        madeFor = routes;
    }
    return lists.back().get();
}

}  // namespace

void CurlSetup::EnsureGlobalInit() {
    static std::once_flag once;
    // A throw leaves the flag unset, so the next caller tries again instead of going on
    // uninitialised.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("libcurl could not be initialised");
        }
    });
}

void CurlSetup::ApplyCommon(CURL* handle, const char* protocols, long redirectLimit) {
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kRedirectProtocols);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, redirectLimit > 0 ? 1L : 0L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, redirectLimit);
    curl_easy_setopt(handle, CURLOPT_NOPROXY, kNoProxyHosts);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (const curl_slist* routes = ConnectToList()) curl_easy_setopt(handle, CURLOPT_CONNECT_TO, routes);
    const std::filesystem::path extra = NetSettings::extraCaFile();
    if (!extra.empty()) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, extra.c_str());
        std::error_code ignored;
        if (std::filesystem::is_directory(kSystemCaFolder, ignored)) {
            curl_easy_setopt(handle, CURLOPT_CAPATH, kSystemCaFolder);
        }
    }
}

}  // namespace engine
