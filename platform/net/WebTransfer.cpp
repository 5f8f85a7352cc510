/*
 * Carries one transfer from BeginTransfer to OnFinished. BeginTransfer sets up a libcurl handle,
 * begins the download handler and gives the object to WebRequestSystem, which shares its ownership
 * while it runs. The static callbacks feed headers, body and progress into the object's fields.
 * The transfer ends through Finish, FailToStart or Abort, which set the state and result, complete
 * a handler that was begun and call OnFinished last. An object serves one transfer only, as
 * BeginTransfer does nothing in any state but NotStarted.
 */
#include "platform/net/WebTransfer.h"

#include <strings.h>
#include <algorithm>
#include <cctype>

#include "platform/engine/Engine.h"
#include "platform/net/CurlSetup.h"
#include "platform/net/WebRequestSystem.h"

namespace engine {

namespace {
std::string Trimmed(std::string text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() turns the reverse position into the one just after the last non-space. Text of spaces
    // only is already empty here, and this erases nothing.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}
}  // namespace

// Names that differ only in letter case count as equal, so an ordered map using this keeps one
// entry for "ETag" and "etag".
bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    return ::strcasecmp(a.c_str(), b.c_str()) < 0;
}

WebTransfer::WebTransfer(std::string url) : mUrl(std::move(url)) {}

WebTransfer::~WebTransfer() {
    // A running transfer is owned by the system, so it is never destroyed while running.
    if (mHandle) curl_easy_cleanup(mHandle);
    if (mHeaderList) curl_slist_free_all(mHeaderList);
}

std::string WebTransfer::GetResponseHeader(const std::string& name) const {
    auto found = mHeaders.find(name);
    return found == mHeaders.end() ? std::string() : found->second;
}

float WebTransfer::downloadProgress() const {
    // A finished transfer reports 1 even if it failed or was aborted.
    if (isDone()) return 1.0f;
    // The total is 0 while the size is unknown, so this also avoids dividing by zero. With 25 of
    // 100 bytes the result is 0.25.
    if (mDownloadTotal <= 0) return 0.0f;
    return std::clamp(static_cast<float>(static_cast<double>(mDownloadNow) / static_cast<double>(mDownloadTotal)), 0.0f,
                      1.0f);
}

float WebTransfer::uploadProgress() const {
    if (isDone()) return 1.0f;
    if (mUploadTotal <= 0) return 0.0f;
    return std::clamp(static_cast<float>(static_cast<double>(mUploadNow) / static_cast<double>(mUploadTotal)), 0.0f,
                      1.0f);
}

void WebTransfer::BeginTransfer(Options options) {
    if (mState != State::NotStarted) return;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        // FailToStart calls OnFinished before BeginTransfer returns, so callers must be ready for
        // an immediate end.
        FailToStart("no engine is running to carry the transfer");
        return;
    }
    CurlSetup::EnsureGlobalInit();
    mHandle = curl_easy_init();
    if (!mHandle) {
        FailToStart("libcurl could not make a transfer");
        return;
    }
    CurlSetup::ApplyCommon(mHandle, options.protocols, options.redirectLimit);
    curl_easy_setopt(mHandle, CURLOPT_URL, mUrl.c_str());
    curl_easy_setopt(mHandle, CURLOPT_PRIVATE, this);
    curl_easy_setopt(mHandle, CURLOPT_ERRORBUFFER, mErrorBuffer);
    curl_easy_setopt(mHandle, CURLOPT_WRITEFUNCTION, &WebTransfer::OnBody);
    curl_easy_setopt(mHandle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(mHandle, CURLOPT_HEADERFUNCTION, &WebTransfer::OnHeader);
    curl_easy_setopt(mHandle, CURLOPT_HEADERDATA, this);
    // libcurl calls the progress function only when NOPROGRESS is 0.
    curl_easy_setopt(mHandle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(mHandle, CURLOPT_XFERINFOFUNCTION, &WebTransfer::OnProgress);
    curl_easy_setopt(mHandle, CURLOPT_XFERINFODATA, this);
    // A negative timeout becomes 0, which means no limit to libcurl.
    curl_easy_setopt(mHandle, CURLOPT_TIMEOUT, std::max(0L, options.timeoutSeconds));
    if (options.hasBody) {
        // Moved into a member because libcurl does not copy the body, while options ends with this
        // call. With a body the request is a POST, whatever options.method says.
        mBody = std::move(options.body);
        curl_easy_setopt(mHandle, CURLOPT_POST, 1L);
        curl_easy_setopt(mHandle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mBody.size()));
        curl_easy_setopt(mHandle, CURLOPT_POSTFIELDS, mBody.data());
    } else if (options.method != "GET") {
        curl_easy_setopt(mHandle, CURLOPT_CUSTOMREQUEST, options.method.c_str());
    }
    for (const std::string& header : options.headers) mHeaderList = curl_slist_append(mHeaderList, header.c_str());
    if (mHeaderList) curl_easy_setopt(mHandle, CURLOPT_HTTPHEADER, mHeaderList);

    if (mHandler) {
        // Set before Begin, so a handler whose Begin fails still gets its Complete call from
        // FailToStart.
        mHandlerBegun = true;
        if (!mHandler->Begin(mHandlerProblem)) {
            FailToStart(mHandlerProblem);
            return;
        }
    }
    mState = State::Running;
    // The object must be owned by a shared_ptr, or shared_from_this throws. The system's share
    // keeps the raw this pointers given to libcurl valid.
    WebRequestSystem::Attached(*engine).Add(std::static_pointer_cast<WebTransfer>(shared_from_this()), mHandle);
}

void WebTransfer::FailToStart(const std::string& reason) {
    mState = State::Done;
    mResult = CURLE_FAILED_INIT;
    mTransportError = reason;
    // A handler that was not begun gets no Complete.
    if (mHandler && mHandlerBegun) mHandler->Complete(false);
    OnFinished();
}

void WebTransfer::Finish(CURLcode result) {
    mState = State::Done;
    mResult = result;
    curl_easy_getinfo(mHandle, CURLINFO_RESPONSE_CODE, &mResponseCode);
    if (result != CURLE_OK) {
        // When the handler refuses data, libcurl knows only of a write error, so the handler's own
        // reason comes first.
        mTransportError = !mHandlerProblem.empty() ? mHandlerProblem : DescribeFailure(result, mErrorBuffer);
    }
    // A failed transfer also passes false; true is kept for Abort.
    if (mHandler) mHandler->Complete(false);
    OnFinished();
}

void WebTransfer::Abort() {
    // Aborting twice, or after the end, does nothing. Aborting before the start marks the transfer
    // Done, so a later BeginTransfer has no effect.
    if (mState == State::Done) return;
    // The system may hold the last share of a running transfer; keep this one alive.
    const std::shared_ptr<WebTransfer> keep = weak_from_this().lock();
    // Out of the transfer group even when no engine runs any more: the handle is freed next.
    if (mState == State::Running) WebRequestSystem::Shared().Remove(*this);
    mState = State::Done;
    mAborted = true;
    mResult = CURLE_ABORTED_BY_CALLBACK;
    mTransportError = "Request aborted";
    if (mHandler && mHandlerBegun) mHandler->Complete(true);
    OnFinished();
}

void WebTransfer::Dispose() {
    // Comes first, because it takes a running handle out of the system and completes the handler
    // before both are destroyed below.
    Abort();
    mHandler.reset();
    if (mHandle) {
        curl_easy_cleanup(mHandle);
        // Nulled so that the destructor, or a second Dispose, does not free it again.
        mHandle = nullptr;
    }
    if (mHeaderList) {
        curl_slist_free_all(mHeaderList);
        mHeaderList = nullptr;
    }
}

std::string WebTransfer::DescribeFailure(CURLcode result, const char* detail) {
    // libcurl's error buffer is more specific than the general text for the code, but may be
    // empty.
    const std::string more = detail && *detail ? std::string(detail) : std::string(curl_easy_strerror(result));
    switch (result) {
        case CURLE_OPERATION_TIMEDOUT:
            return "Request timeout";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "Cannot resolve destination host";
        case CURLE_COULDNT_CONNECT:
            return "Cannot connect to destination host";
        case CURLE_TOO_MANY_REDIRECTS:
            return "Redirect limit exceeded";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "Unsupported protocol: " + more;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
            return "Unable to complete SSL connection: " + more;
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            return "Receiving data failed: " + more;
        case CURLE_SEND_ERROR:
            return "Sending data failed: " + more;
        default:
            return more;
    }
}

void WebTransfer::OnHeaderLine(const std::string& line) {
    if (line.rfind("HTTP/", 0) == 0) {
        // A new answer (after a redirect or an interim 100): its headers replace the last.
        mStatusLine = line;
        mHeaders.clear();
        return;
    }
    // Lines before any status line are no HTTP answer's (libcurl describes local files so).
    if (mStatusLine.empty()) return;
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return;
    std::string name = Trimmed(line.substr(0, colon));
    std::string value = Trimmed(line.substr(colon + 1));
    // value is copied, not moved, since the next line needs it for a repeated header: "Vary: A"
    // and then "Vary: B" give "A, B".
    auto [entry, inserted] = mHeaders.emplace(std::move(name), value);
    if (!inserted) entry->second += ", " + value;
}

size_t WebTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<WebTransfer*>(self);
    const size_t bytes = size * count;
    transfer.mDownloadedBytes += bytes;
    // Without a handler the bytes are counted and dropped.
    if (!transfer.mHandler) return bytes;
    if (!transfer.mHandler->ReceiveData(reinterpret_cast<const uint8_t*>(data), bytes, transfer.mHandlerProblem)) {
        return 0;  // libcurl stops with a write error
    }
    return bytes;
}

size_t WebTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    const size_t bytes = size * count;
    // The bytes have no terminating zero, so the length is given; trimming takes off the line's CR
    // and LF.
    static_cast<WebTransfer*>(self)->OnHeaderLine(Trimmed(std::string(data, bytes)));
    return bytes;
}

int WebTransfer::OnProgress(void* self, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
                            curl_off_t uploadNow) {
    auto& transfer = *static_cast<WebTransfer*>(self);
    transfer.mDownloadTotal = downloadTotal;
    transfer.mDownloadNow = downloadNow;
    transfer.mUploadTotal = uploadTotal;
    transfer.mUploadNow = uploadNow;
    // Any other value would make libcurl abort the transfer.
    return 0;
}

}  // namespace engine
