#pragma once
// The engine's legacy loader: starts loading a URL (http, https or a local file://) as
// soon as it is made and keeps the whole answer in memory, with the answer's headers and
// its status line under "STATUS". A wait object, like the web request.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/WebTransfer.h"

namespace engine {

class LegacyWebLoader : public WebTransfer {
public:
    static constexpr int kRedirectLimit = 32;
    static constexpr const char* kStatusHeader = "STATUS";

    static std::shared_ptr<LegacyWebLoader> Load(std::string url);

    float progress() const { return downloadProgress(); }
    // Empty on success; the transport error, or "404 Not Found" and the like for an
    // HTTP error status.
    const std::string& error() const { return mError; }
    // The answer's headers plus "STATUS" (the status line); empty without an HTTP answer
    // (a local file, or no connection).
    const Headers& responseHeaders() const { return mResponseHeaders; }
    const std::vector<uint8_t>& bytes() const;
    std::string text() const;

protected:
    void OnFinished() override;

private:
    explicit LegacyWebLoader(std::string url) : WebTransfer(std::move(url)) {}

    std::string mError;
    Headers mResponseHeaders;
};

}  // namespace engine
