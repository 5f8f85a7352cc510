/*
 * Runs libcurl's process-wide start-up once and sets the shared options on a transfer handle.
 * EnsureGlobalInit has to come before handles are made; ApplyCommon then prepares each one.
 */
#include "platform/net/CurlSetup.h"

#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "platform/net/NetSettings.h"

namespace engine {

namespace {
// The system's hashed certificate folder, kept in use when an extra CA file replaces
// libcurl's default bundle, so the extra file adds trust rather than narrowing it.
constexpr const char* kSystemCaFolder = "/etc/ssl/certs";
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
    // Without this, libcurl may use signals for timeouts, which can disrupt a program with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kRedirectProtocols);
    // A limit of 5 follows up to five redirects; 0 turns following off.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, redirectLimit > 0 ? 1L : 0L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, redirectLimit);
    curl_easy_setopt(handle, CURLOPT_NOPROXY, kNoProxyHosts);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::filesystem::path extra = NetSettings::extraCaFile();
    if (!extra.empty()) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, extra.c_str());
        // The error code overload reports a failed check as "not a directory" instead of throwing.
        std::error_code ignored;
        if (std::filesystem::is_directory(kSystemCaFolder, ignored)) {
            curl_easy_setopt(handle, CURLOPT_CAPATH, kSystemCaFolder);
        }
    }
}

}  // namespace engine
