/*
 * Runs one transfer into a memory buffer and, when it ends, turns the outcome into an error text
 * and a header map. Both stay empty until OnFinished has run.
 */
#include "platform/net/LegacyWebLoader.h"

#include "platform/net/DownloadHandlerBuffer.h"

namespace engine {

std::shared_ptr<LegacyWebLoader> LegacyWebLoader::Load(std::string url) {
    std::shared_ptr<LegacyWebLoader> loader(new LegacyWebLoader(std::move(url)));
    loader->SetHandler(std::make_unique<DownloadHandlerBuffer>());
    Options options;
    options.protocols = "http,https,file";
    options.redirectLimit = kRedirectLimit;
    // Needs the loader already held by a shared_ptr. A start that fails finishes the loader inside
    // this call, so Load can return one that already carries an error.
    loader->BeginTransfer(std::move(options));
    return loader;
}

void LegacyWebLoader::OnFinished() {
    mResponseHeaders = GetResponseHeaders();
    if (!statusLine().empty()) mResponseHeaders[kStatusHeader] = statusLine();
    if (transportFailed()) {
        mError = transportError();
    } else if (responseCode() >= 400) {
        // "HTTP/1.1 404 Not Found" -> "404 Not Found"
        const size_t blank = statusLine().find(' ');
        mError = blank == std::string::npos ? std::to_string(responseCode()) : statusLine().substr(blank + 1);
    }
}

const std::vector<uint8_t>& LegacyWebLoader::bytes() const {
    static const std::vector<uint8_t> none;
    return downloadHandler() ? downloadHandler()->data() : none;
}

std::string LegacyWebLoader::text() const {
    const std::vector<uint8_t>& data = bytes();
    return std::string(data.begin(), data.end());
}

}  // namespace engine
