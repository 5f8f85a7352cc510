/*
 * Collects a request's settings in the object, copies them into the transfer's options when it is
 * sent, and reads the outcome back from WebTransfer. The body reaches the caller through the
 * download handler, which is an in-memory buffer unless replaced before sending.
 */
#include "platform/net/WebRequest.h"

#include <stdexcept>

#include "platform/net/DownloadHandlerBuffer.h"

namespace engine {

WebRequest::WebRequest(std::string url, std::string method) : WebTransfer(std::move(url)), mMethod(std::move(method)) {
    SetHandler(std::make_unique<DownloadHandlerBuffer>());
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "GET"));
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, std::string formData) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), "POST"));
    request->mHasBody = true;
    request->mBody = std::move(formData);
    request->SetRequestHeader("Content-Type", kFormContentType);
    return request;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    // Tested before the validation, so a header given after the start is ignored even when it is
    // malformed.
    if (isStarted()) return;
    // A header text may not carry a line break: it would start a header of its own.
    if (name.empty() || name.find_first_of("\r\n: ") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos) {
        throw std::invalid_argument("invalid request header \"" + name + "\"");
    }
    // Appends without replacing: the same name set twice keeps two lines, and PostForm's
    // Content-Type stays first.
    mRequestHeaders.push_back(name + ": " + value);
}

void WebRequest::SetDownloadHandler(std::unique_ptr<DownloadHandler> handler) {
    if (!isStarted()) SetHandler(std::move(handler));
}

// A start that fails finishes the request inside this call, so the returned request may already be
// done.
std::shared_ptr<WebRequest> WebRequest::SendWebRequest() {
    auto self = std::static_pointer_cast<WebRequest>(shared_from_this());
    if (isStarted()) return self;
    Options options;
    options.method = mMethod;
    options.hasBody = mHasBody;
    options.body = mBody;
    options.headers = mRequestHeaders;
    options.timeoutSeconds = mTimeout;
    options.redirectLimit = mRedirectLimit;
    BeginTransfer(std::move(options));
    return self;
}

// False while the transfer runs and when it failed in transport, so error() reports one kind of
// failure or the other. A finished 399 is no HTTP error, 400 is.
bool WebRequest::isHttpError() const { return isDone() && !transportFailed() && responseCode() >= 400; }

std::string WebRequest::error() const {
    if (transportFailed()) return transportError();
    if (isHttpError()) return statusLine();
    return {};
}

const std::vector<uint8_t>& WebRequest::data() const {
    static const std::vector<uint8_t> none;
    return downloadHandler() ? downloadHandler()->data() : none;
}

std::string WebRequest::text() const {
    const std::vector<uint8_t>& bytes = data();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace engine
