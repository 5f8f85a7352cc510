/*
 * Runs HTTP requests on one worker thread over a libcurl multi handle. Send checks a request on
 * the caller's thread and queues it; Abort and AbortAfter queue ids in the same way, and all three
 * then wake the worker. Run takes the queues over under mMutex, starts calls, applies timers and
 * aborts, moves the transfers on and sleeps until a socket, a wakeup or a deadline needs it. A
 * request ends through Finish, Cancel or a failed start, which lead to Complete, where the Call is
 * freed before its completion runs. mRunning needs no lock because the worker alone touches it.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/engine/Console.h"
#include "platform/net/CurlSetup.h"
#include "platform/net/Url.h"

namespace engine {

namespace {
// The worker wakes at least this often even when nothing happens on its sockets.
constexpr std::chrono::milliseconds kIdleWait{1000};

// Validate uses this for methods and header names. Only codes 33 to 126 without the listed
// separators pass: "X-Id" is accepted, "X Id" fails on its space (code 32), and empty text fails.
bool IsToken(const std::string& text) {
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return c > 32 && c < 127 && c != ':' && c != '(' && c != ')' && c != ',' && c != ';' && c != '"';
    });
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Cuts at the second space, since the reason may hold spaces itself. A line with a single space,
// such as "HTTP/2 200", gives an empty reason.
std::string ReasonOf(const std::string& statusLine) {
    // "HTTP/1.1 404 Not Found" -> "Not Found"
    const size_t first = statusLine.find(' ');
    if (first == std::string::npos) return {};
    const size_t second = statusLine.find(' ', first + 1);
    return second == std::string::npos ? std::string() : statusLine.substr(second + 1);
}

// Finish handles CURLE_OK itself and calls this for failures only. Codes without a case, such as
// CURLE_TOO_MANY_REDIRECTS, become UnknownError, and errorMessage then holds the detail.
HttpClient::Status StatusOf(CURLcode result) {
    using Status = HttpClient::Status;
    switch (result) {
        case CURLE_OPERATION_TIMEDOUT:
            return Status::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return Status::NameResolutionFailure;
        case CURLE_COULDNT_CONNECT:
            return Status::ConnectFailure;
        case CURLE_SEND_ERROR:
            return Status::SendFailure;
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
            return Status::ReceiveFailure;
        case CURLE_PEER_FAILED_VERIFICATION:
            return Status::TrustFailure;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
            return Status::SecureChannelFailure;
        case CURLE_ABORTED_BY_CALLBACK:
            return Status::RequestCanceled;
        default:
            return Status::UnknownError;
    }
}
}  // namespace

// One request from Send to its completion. libcurl keeps raw pointers to this object, its error
// buffer and its request body, so it stays at one heap address and only the owning unique_ptr
// moves.
struct HttpClient::Call {
    uint64_t id = 0;
    Request request;
    Completion completion;
    CURL* handle = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string statusLine;
    std::string body;
    bool hasDeadline = false;
    Clock::time_point deadline;

    ~Call() {
        // The handle goes before the header list it refers to. It must already be out of mMulti,
        // which Finish and Cancel see to.
        if (handle) curl_easy_cleanup(handle);
        if (headerList) curl_slist_free_all(headerList);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        // The body may come in many pieces. Returning anything but the piece's size would stop the
        // transfer.
        static_cast<Call*>(self)->body.append(data, size * count);
        return size * count;
    }
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        const size_t bytes = size * count;
        // libcurl's header bytes have no terminating zero, so the length must be given.
        std::string line(data, bytes);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        // Each answer brings its own status line, so after a redirect the last answer's line is
        // the one kept for ReasonOf.
        if (line.rfind("HTTP/", 0) == 0) static_cast<Call*>(self)->statusLine = line;
        return bytes;
    }
};

const char* HttpClient::StatusName(Status status) {
    switch (status) {
        case Status::Success:
            return "Success";
        case Status::ProtocolError:
            return "ProtocolError";
        case Status::Timeout:
            return "Timeout";
        case Status::RequestCanceled:
            return "RequestCanceled";
        case Status::ConnectFailure:
            return "ConnectFailure";
        case Status::NameResolutionFailure:
            return "NameResolutionFailure";
        case Status::SendFailure:
            return "SendFailure";
        case Status::ReceiveFailure:
            return "ReceiveFailure";
        case Status::TrustFailure:
            return "TrustFailure";
        case Status::SecureChannelFailure:
            return "SecureChannelFailure";
        case Status::UnknownError:
            return "UnknownError";
    }
    // Reached only by a value outside the enum.
    return "UnknownError";
}

HttpClient& HttpClient::Shared() {
    // Built on first use, which the language makes thread-safe, and destroyed at process exit,
    // where the destructor cancels what still runs.
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    CurlSetup::EnsureGlobalInit();
    mMulti = curl_multi_init();
    if (!mMulti) throw std::runtime_error("libcurl could not make a transfer group");
    // Started last, because Run uses mMulti at once.
    mWorker = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    // Without this the worker could stay in its poll for up to kIdleWait.
    curl_multi_wakeup(mMulti);
    // Run cancels every call before it returns, so completions may still run during this wait, and
    // no transfer is left in mMulti when it is cleaned up.
    if (mWorker.joinable()) mWorker.join();
    curl_multi_cleanup(mMulti);
}

void HttpClient::Validate(const Request& request) {
    if (!IsToken(request.method)) throw std::invalid_argument("invalid HTTP method \"" + request.method + "\"");
    CURLU* parsed = curl_url();
    if (!parsed) throw std::bad_alloc();
    char* scheme = nullptr;
    // With no flags given, libcurl's parser refuses a URL without a scheme, so "example.com/a"
    // ends in the exception below.
    const bool parsedOk = curl_url_set(parsed, CURLUPART_URL, request.url.c_str(), 0) == CURLUE_OK &&
                          curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
    // Copied before curl_free releases libcurl's string; scheme is still null if parsing failed.
    const std::string schemeText = scheme ? scheme : "";
    curl_free(scheme);
    curl_url_cleanup(parsed);
    if (!parsedOk || (schemeText != "http" && schemeText != "https")) {
        throw std::invalid_argument("not an http or https URL: " + Url::WithoutQuery(request.url));
    }
    for (const auto& [name, value] : request.headers) {
        // A line break in a value would end the header and begin another line. Other characters in
        // a value are let through.
        if (!IsToken(name) || HasLineBreak(value))
            throw std::invalid_argument("invalid request header \"" + name + "\"");
    }
    if (HasLineBreak(request.contentType)) throw std::invalid_argument("invalid content type");
}

uint64_t HttpClient::Send(Request request, Completion completion) {
    // Throws on the caller's thread before anything is queued, so a refused request gets no
    // completion.
    Validate(request);
    auto call = std::make_unique<Call>();
    call->request = std::move(request);
    call->completion = std::move(completion);
    uint64_t id = 0;
    {
        std::lock_guard lock(mMutex);
        if (mStopping) throw std::runtime_error("the HTTP client is shutting down");
        // Ids count up and are not reused, so a late Abort cannot hit another request. The
        // completion may run before the caller has received this id.
        id = mNextId++;
        call->id = id;
        mIncoming.push_back(std::move(call));
    }
    // A wakeup sent while the worker is busy makes its next poll return at once, so a call queued
    // just after Run's swap does not sit until kIdleWait is over.
    curl_multi_wakeup(mMulti);
    return id;
}

void HttpClient::Abort(uint64_t id) {
    {
        std::lock_guard lock(mMutex);
        // This only asks: the worker cancels in its next round, so the completion may still be to
        // come when Abort returns.
        mAborts.push_back(id);
    }
    curl_multi_wakeup(mMulti);
}

void HttpClient::AbortAfter(uint64_t id, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(mMutex);
        // The delay counts from this call, not from the start of the transfer.
        mTimers.emplace_back(id, Clock::now() + delay);
    }
    curl_multi_wakeup(mMulti);
}

void HttpClient::Run() {
    for (;;) {
        std::vector<std::unique_ptr<Call>> incoming;
        std::vector<uint64_t> aborts;
        std::vector<std::pair<uint64_t, Clock::time_point>> timers;
        bool stopping = false;
        {
            // Swapping the queues out keeps the lock short and free while completions run, so a
            // completion can itself call Send or Abort without deadlock.
            std::lock_guard lock(mMutex);
            incoming.swap(mIncoming);
            aborts.swap(mAborts);
            timers.swap(mTimers);
            stopping = mStopping;
        }
        // Starts come before timers and aborts: a request sent and aborted between two rounds must
        // be in mRunning for Cancel to find it.
        for (auto& call : incoming) StartCall(std::move(call));
        for (const auto& [id, when] : timers) {
            if (auto found = mRunning.find(id); found != mRunning.end()) {
                // A newer timer replaces the older one, even if it is later. A timer whose id is
                // not running is dropped.
                found->second->hasDeadline = true;
                found->second->deadline = when;
            }
        }
        for (uint64_t id : aborts) Cancel(id, kCanceledMessage);
        // Calls queued before the stop were started above, so they are completed here too. Cancel
        // erases its entry, which ends the loop. A completion that calls Send now gets an
        // exception, as mStopping is set.
        if (stopping) {
            while (!mRunning.empty()) Cancel(mRunning.begin()->first, kCanceledMessage);
            return;
        }

        int active = 0;
        curl_multi_perform(mMulti, &active);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(mMulti, &queued)) {
            // Both fields are read before Finish removes the handle, since the message is not
            // valid after that.
            if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
        }

        const Clock::time_point now = Clock::now();
        // Collected first, because Cancel erases from mRunning and would break the loop over it.
        std::vector<uint64_t> overdue;
        Clock::time_point wake = now + kIdleWait;
        for (const auto& [id, call] : mRunning) {
            if (!call->hasDeadline) continue;
            if (call->deadline <= now) {
                overdue.push_back(id);
            } else {
                wake = std::min(wake, call->deadline);
            }
        }
        for (uint64_t id : overdue) Cancel(id, kCanceledMessage);
        // Rounded up so the poll does not end just short of a deadline and spin: 2.3 ms left
        // becomes 3 ms. Completions run by Cancel may have used up the time, hence the floor of 0.
        const auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now()).count();
        curl_multi_poll(mMulti, nullptr, 0, static_cast<int>(std::max<int64_t>(waitMs, 0)), nullptr);
    }
}

void HttpClient::StartCall(std::unique_ptr<Call> call) {
    CURL* handle = curl_easy_init();
    // Ends like any other request; status UnknownError and statusCode -1 come from Response's
    // defaults.
    if (!handle) {
        Response response;
        response.errorMessage = "libcurl could not make a transfer";
        Complete(std::move(call), std::move(response));
        return;
    }
    call->handle = handle;
    const Request& request = call->request;
    CurlSetup::ApplyCommon(handle, "http,https", kRedirectLimit);
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, call->errorBuffer);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Call::OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, call.get());
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &Call::OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, call.get());
    // A body under another method, such as PUT, takes libcurl's POST path and only the method word
    // is replaced. The explicit size lets the body hold zero bytes.
    if (request.hasBody || request.method == "POST") {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // libcurl does not copy these bytes; they are read from the Call during the transfer.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        if (request.method != "POST") curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    } else if (request.method != "GET") {
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    // The whole body goes at once; no interim "100 Continue" round trip.
    call->headerList = curl_slist_append(call->headerList, "Expect:");
    if (!request.contentType.empty()) {
        call->headerList = curl_slist_append(call->headerList, ("Content-Type: " + request.contentType).c_str());
    }
    for (const auto& [name, value] : request.headers) {
        call->headerList = curl_slist_append(call->headerList, (name + ": " + value).c_str());
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, call->headerList);
    const CURLMcode added = curl_multi_add_handle(mMulti, handle);
    // The call is not in mRunning yet, so Complete alone ends and frees it.
    if (added != CURLM_OK) {
        Response response;
        response.errorMessage = std::string("libcurl refused the transfer: ") + curl_multi_strerror(added);
        Complete(std::move(call), std::move(response));
        return;
    }
    const uint64_t id = call->id;
    // Only accepted transfers are listed, so Finish and Cancel can rely on an entry's handle being
    // in mMulti.
    mRunning[id] = std::move(call);
}

void HttpClient::Finish(CURL* handle, CURLcode result) {
    // libcurl reports handles while mRunning is keyed by id, hence the search.
    auto found = std::find_if(mRunning.begin(), mRunning.end(),
                              [handle](const auto& entry) { return entry.second->handle == handle; });
    if (found == mRunning.end()) return;
    std::unique_ptr<Call> call = std::move(found->second);
    mRunning.erase(found);
    curl_multi_remove_handle(mMulti, handle);

    Response response;
    if (result == CURLE_OK) {
        long code = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
        response.statusCode = static_cast<int>(code);
        response.statusDescription = ReasonOf(call->statusLine);
        // Any HTTP answer gets here, not just a good one: a 404 gives ProtocolError with
        // statusCode 404, "Not Found" and its body.
        response.status = code >= 200 && code < 300 ? Status::Success : Status::ProtocolError;
        response.body = std::move(call->body);
    } else {
        response.status = StatusOf(result);
        // statusCode stays -1 on this path, and a partly received body is dropped with the call.
        response.errorMessage = call->errorBuffer[0] ? call->errorBuffer : curl_easy_strerror(result);
    }
    Complete(std::move(call), std::move(response));
}

void HttpClient::Cancel(uint64_t id, const std::string& message) {
    auto found = mRunning.find(id);
    // An id that has already ended is ignored. Taking the entry out below, before Complete, keeps
    // the request from ending twice.
    if (found == mRunning.end()) return;
    std::unique_ptr<Call> call = std::move(found->second);
    mRunning.erase(found);
    curl_multi_remove_handle(mMulti, call->handle);
    Response response;
    response.status = Status::RequestCanceled;
    response.errorMessage = message;
    Complete(std::move(call), std::move(response));
}

void HttpClient::Complete(std::unique_ptr<Call> call, Response response) {
    // Moved out first so that the handle and buffers are freed before the completion runs. An
    // empty completion is allowed.
    Completion completion = std::move(call->completion);
    call.reset();
    if (!completion) return;
    // An exception leaving the worker's thread function would end the process, so it is logged and
    // Run goes on.
    try {
        completion(std::move(response));
    } catch (const std::exception& error) {
        Console::Error(std::string("HTTP completion failed: ") + error.what());
    } catch (...) {
        Console::Error("HTTP completion failed");
    }
}

}  // namespace engine
