#pragma once
// One transfer of the engine's web clients (the web request and the legacy loader) on
// libcurl. It runs without blocking: the WebRequestSystem of the current engine drives
// every transfer once a frame, on the main thread. A transfer is a wait object, so a
// routine can `co_await WaitFor(transfer)` until it is done.
#include <curl/curl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/net/DownloadHandler.h"

namespace engine {

class WebRequestSystem;

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

class WebTransfer : public WaitObject, public std::enable_shared_from_this<WebTransfer> {
public:
    using Headers = std::map<std::string, std::string, CaseInsensitiveLess>;

    ~WebTransfer() override;
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;

    const std::string& url() const { return mUrl; }
    bool isStarted() const { return mState != State::NotStarted; }
    bool isDone() const { return mState == State::Done; }
    bool keepWaiting() override { return !isDone(); }

    // The HTTP status of the last answer (after redirects); 0 without an answer.
    long responseCode() const { return mResponseCode; }
    // The last answer's status line, e.g. "HTTP/1.1 404 Not Found"; empty without one.
    const std::string& statusLine() const { return mStatusLine; }
    // The last answer's headers; a repeated header's values are joined with ", ".
    const Headers& GetResponseHeaders() const { return mHeaders; }
    std::string GetResponseHeader(const std::string& name) const;

    // 0..1; 1 once done. Before the size is known, 0.
    float downloadProgress() const;
    float uploadProgress() const;
    uint64_t downloadedBytes() const { return mDownloadedBytes; }

    DownloadHandler* downloadHandler() const { return mHandler.get(); }

    // Whether the transfer failed below HTTP (no connection, timeout, reset, abort, a
    // handler that could not take the data), and why.
    bool transportFailed() const { return isDone() && (mResult != CURLE_OK || mAborted); }
    const std::string& transportError() const { return mTransportError; }
    bool wasAborted() const { return mAborted; }

    // Stops a transfer that has not finished; it ends as a transport failure "Request
    // aborted". Nothing happens once it is done.
    void Abort();
    // Aborts, then releases the handle and the download handler.
    void Dispose();

protected:
    struct Options {
        std::string method = "GET";
        const char* protocols = "http,https";
        bool hasBody = false;
        std::string body;
        std::vector<std::string> headers;  // "Name: value"
        long timeoutSeconds = 0;           // 0: none
        long redirectLimit = 0;
    };

    explicit WebTransfer(std::string url);
    void SetHandler(std::unique_ptr<DownloadHandler> handler) { mHandler = std::move(handler); }
    // Starts the transfer on the current engine. When it cannot start, it is done at once
    // with a transport error.
    void BeginTransfer(Options options);
    // The transfer just ended (also by Abort); subclasses derive their own results.
    virtual void OnFinished() {}

private:
    friend class WebRequestSystem;
    enum class State { NotStarted, Running, Done };

    void Finish(CURLcode result);
    void FailToStart(const std::string& reason);
    void OnHeaderLine(const std::string& line);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
                          curl_off_t uploadNow);
    static std::string DescribeFailure(CURLcode result, const char* detail);

    std::string mUrl;
    State mState = State::NotStarted;
    CURL* mHandle = nullptr;
    curl_slist* mHeaderList = nullptr;
    std::string mBody;
    std::unique_ptr<DownloadHandler> mHandler;
    std::string mHandlerProblem;
    bool mHandlerBegun = false;
    char mErrorBuffer[CURL_ERROR_SIZE] = {};

    CURLcode mResult = CURLE_OK;
    bool mAborted = false;
    std::string mTransportError;
    long mResponseCode = 0;
    std::string mStatusLine;
    Headers mHeaders;
    uint64_t mDownloadedBytes = 0;
    curl_off_t mDownloadTotal = 0;
    curl_off_t mDownloadNow = 0;
    curl_off_t mUploadTotal = 0;
    curl_off_t mUploadNow = 0;
};

}  // namespace engine
