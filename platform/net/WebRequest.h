#pragma once
// The engine's web request: a GET or a form POST with a timeout, progress, HTTP-error
// and network-error flags, the answer's code, headers and body, and abort. Redirects are
// followed up to a limit; https server certificates are always verified.
//
//   auto request = WebRequest::Get(url);
//   request->SetTimeout(5);
//   co_await WaitFor(request->SendWebRequest());
//   if (!request->isNetworkError() && !request->isHttpError()) Use(request->text());
#include <memory>
#include <string>
#include <vector>

#include "platform/net/WebTransfer.h"

namespace engine {

class WebRequest : public WebTransfer {
public:
    static constexpr int kDefaultRedirectLimit = 32;
    static constexpr const char* kFormContentType = "application/x-www-form-urlencoded";

    static std::shared_ptr<WebRequest> Get(std::string url);
    // Sends `formData` as it stands (already encoded form fields) with the form content type.
    static std::shared_ptr<WebRequest> PostForm(std::string url, std::string formData);

    const std::string& method() const { return mMethod; }
    // Seconds for the whole transfer; 0 (the default) means none.
    int timeout() const { return mTimeout; }
    void SetTimeout(int seconds) { mTimeout = seconds < 0 ? 0 : seconds; }
    int redirectLimit() const { return mRedirectLimit; }
    void SetRedirectLimit(int limit) { mRedirectLimit = limit < 0 ? 0 : limit; }
    // Throws std::invalid_argument for a name or value that would break the header block.
    void SetRequestHeader(const std::string& name, const std::string& value);
    // Replaces the in-memory buffer (before sending).
    void SetDownloadHandler(std::unique_ptr<DownloadHandler> handler);

    // Starts the transfer and gives this request back, for WaitFor. Settings made after
    // this call have no effect; a second call does nothing.
    std::shared_ptr<WebRequest> SendWebRequest();

    // The server answered with a status of 400 or above.
    bool isHttpError() const;
    // No usable answer: no connection, a timeout, a reset, an abort.
    bool isNetworkError() const { return transportFailed(); }
    // Why it failed: the transport error, or the status line of an HTTP error; empty
    // on success.
    std::string error() const;

    // The body kept by the download handler.
    const std::vector<uint8_t>& data() const;
    std::string text() const;

private:
    WebRequest(std::string url, std::string method);

    std::string mMethod;
    bool mHasBody = false;
    std::string mBody;
    int mTimeout = 0;
    int mRedirectLimit = kDefaultRedirectLimit;
    std::vector<std::string> mRequestHeaders;
};

}  // namespace engine
