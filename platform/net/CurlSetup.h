#pragma once
// The libcurl set-up shared by the engine's network clients: the one process-wide
// initialisation and the options every transfer gets (TLS trust, redirects, protocols).
#include <curl/curl.h>

namespace engine {

class CurlSetup {
public:
    static constexpr const char* kUserAgent = "lanesweep";
    // Protocols a redirect may lead to: never file:// or anything but the web.
    static constexpr const char* kRedirectProtocols = "http,https";
    // The machine's own addresses are never reached through a proxy.
    static constexpr const char* kNoProxyHosts = "localhost,127.0.0.1,::1";

    // Initialises libcurl once per process; any thread.
    static void EnsureGlobalInit();
    // Applies the options every transfer shares: the allowed protocols, redirects up to
    // `redirectLimit` (0 disables following), no signals, certificate verification on
    // with the extra CA file of NetSettings when one is set.
    static void ApplyCommon(CURL* handle, const char* protocols, long redirectLimit);
};

}  // namespace engine
