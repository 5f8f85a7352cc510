#pragma once
// The engine's HTTP client for work off the main thread. Requests run on the client's
// own worker thread, which waits on their sockets through one libcurl multi handle; each
// request ends with exactly one completion, called on that worker thread. https server
// certificates are always verified (NetSettings may add a CA file, never remove checks).
// Abort and the abort timer may be used from any thread.
#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class HttpClient {
public:
    // How a request ended; the names follow the usual web-exception kinds.
    enum class Status {
        Success,        // an answer with a 2xx status
        ProtocolError,  // an answer with any other status
        Timeout,
        RequestCanceled,  // aborted, by a caller or by the abort timer
        ConnectFailure,
        NameResolutionFailure,
        SendFailure,
        ReceiveFailure,
        TrustFailure,  // the server's certificate was not trusted
        SecureChannelFailure,
        UnknownError,
    };
    static const char* StatusName(Status status);

    static constexpr long kRedirectLimit = 50;
    static constexpr const char* kCanceledMessage = "The request was aborted: The request was canceled.";

    struct Request {
        std::string method = "GET";
        std::string url;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string contentType;  // empty: none given
        bool hasBody = false;
        std::vector<uint8_t> body;
    };
    struct Response {
        Status status = Status::UnknownError;
        int statusCode = -1;            // -1 without an answer
        std::string statusDescription;  // the status line's reason text
        std::string body;
        std::string errorMessage;  // why there was no answer
    };
    using Completion = std::function<void(Response)>;

    // The process-wide client, made on first use.
    static HttpClient& Shared();

    HttpClient();
    // Ends every request still running as canceled, then stops the worker.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request and gives its id. Throws std::invalid_argument for a URL that
    // is not http or https, a bad method or a header that would break the header block.
    uint64_t Send(Request request, Completion completion);
    // Ends the request as RequestCanceled unless it has already ended.
    void Abort(uint64_t id);
    // The abort timer: aborts the request if it is still running after `delay`.
    void AbortAfter(uint64_t id, std::chrono::milliseconds delay);

private:
    struct Call;
    using Clock = std::chrono::steady_clock;

    void Run();
    void StartCall(std::unique_ptr<Call> call);
    void Finish(CURL* handle, CURLcode result);
    void Cancel(uint64_t id, const std::string& message);
    void Complete(std::unique_ptr<Call> call, Response response);
    static void Validate(const Request& request);

    // Shared with other threads, under mMutex.
    std::mutex mMutex;
    std::vector<std::unique_ptr<Call>> mIncoming;
    std::vector<uint64_t> mAborts;
    std::vector<std::pair<uint64_t, Clock::time_point>> mTimers;
    bool mStopping = false;
    uint64_t mNextId = 1;

    // The worker's own.
    CURLM* mMulti = nullptr;
    std::map<uint64_t, std::unique_ptr<Call>> mRunning;
    std::thread mWorker;
};

}  // namespace engine
