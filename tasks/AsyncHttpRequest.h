#pragma once
// One HTTP request sent off the main thread through the engine's HTTP client; its
// outcome, a RequestResult, reaches the callbacks on the main thread through the
// RequestHandler. Requests are assembled with AsyncHttpRequest::Builder:
//
//   AsyncHttpRequest::Builder(url).SetMethod(AsyncHttpRequest::GET)
//       .SetQueryArgs({{"id", "7"}}).AddCallback(OnAnswer).Build()->Start();
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpClient.h"
#include "tasks/RequestResult.h"

namespace tasks {

class AsyncHttpRequest : public std::enable_shared_from_this<AsyncHttpRequest> {
public:
    // Pairs in the order they are sent.
    using TextMap = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* GET = "GET";
    static constexpr const char* POST = "POST";
    static constexpr const char* TAG = "[AsyncHttpRequest]";
    // Milliseconds allowed for the answer before the request is aborted.
    static constexpr int REQUEST_TIMEOUT = 10000;
    static constexpr const char* kContentTypeHeader = "Content-type";

    class Builder {
    public:
        explicit Builder(std::string url) : url(std::move(url)) {}
        Builder& SetHeader(TextMap value) {
            headers = std::move(value);
            return *this;
        }
        Builder& SetMethod(std::string value) {
            method = std::move(value);
            return *this;
        }
        Builder& SetQueryArgs(TextMap value) {
            args = std::move(value);
            return *this;
        }
        Builder& SetBody(std::vector<uint8_t> value) {
            body = std::move(value);
            return *this;
        }
        Builder& AddCallback(OnRequestCallBack callback) {
            callbacks.push_back(std::move(callback));
            return *this;
        }
        // Milliseconds before the abort timer fires; REQUEST_TIMEOUT unless set.
        Builder& SetTimeout(int milliseconds) {
            timeoutMilliseconds = milliseconds;
            return *this;
        }

        // Throws std::invalid_argument("Http method not set") without a method.
        std::shared_ptr<AsyncHttpRequest> Build() const;

        std::string method;
        std::string url;
        TextMap headers;
        TextMap args;
        std::vector<OnRequestCallBack> callbacks;
        std::optional<std::vector<uint8_t>> body;
        int timeoutMilliseconds = REQUEST_TIMEOUT;
    };

    // Registers with the RequestHandler and sends; only the first call counts.
    void Start();
    // Aborts the request; its result becomes the failure result (unless it already has one).
    void Cancel();
    const std::string& GetUrl() const { return mRequest.url; }

    AsyncHttpRequest& AddCallback(OnRequestCallBack callback);
    AsyncHttpRequest& SetCallbacks(std::vector<OnRequestCallBack> callbacks);
    AsyncHttpRequest& SetBody(std::vector<uint8_t> body);

    // Main thread: whether the result is known, and the result once it is.
    bool IsDone() const;
    RequestResult Result() const;
    // Calls the callback chain, in order, with the current result.
    void InvokeCallBack();
    // The receive log text (once; empty afterwards), for the handler to write.
    std::string TakeLogText();

    // The URI with "?" (or "&" when it has a query already) and every pair whose key and
    // value are both non-empty, each percent-encoded, as key=value joined by "&".
    static std::string CombineUrlArgs(const std::string& uri, const TextMap& args);

private:
    // The result, written once by whichever thread ends the request and published with
    // release ordering; the main thread reads it after an acquire load.
    struct RequestState {
        std::atomic<int> phase{0};  // 0: open, 1: being written, 2: published
        RequestResult result;
        std::string logText;
        bool Publish(RequestResult value, std::string log);
        bool done() const { return phase.load(std::memory_order_acquire) == 2; }
    };

    AsyncHttpRequest() = default;
    static void Receive(RequestState& state, const std::string& logUrl, const std::string& method,
                        engine::HttpClient::Response response);

    engine::HttpClient::Request mRequest;
    std::optional<std::vector<uint8_t>> mRequestBody;
    std::shared_ptr<RequestState> mResult = std::make_shared<RequestState>();
    std::vector<OnRequestCallBack> mCallbacks;
    int mTimeoutMilliseconds = REQUEST_TIMEOUT;
    bool mStarted = false;
    uint64_t mCallId = 0;
};

}  // namespace tasks
