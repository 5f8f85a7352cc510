/*
 * Assembles an HTTP request, sends it and carries its single outcome back to the main thread.
 * Build fills the request and Start registers it with the RequestHandler before sending; the
 * client's answer goes through Receive into the shared RequestState. An answer, a Cancel and an
 * exception in Start compete to publish there, and the first one wins. The main-thread methods
 * read the outcome only after done() reports it as published, and InvokeCallBack passes it to the
 * callbacks.
 */
#include "tasks/AsyncHttpRequest.h"

#include <chrono>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/Log.h"
#include "platform/net/Url.h"
#include "tasks/RequestHandler.h"

namespace tasks {

namespace {
// The names HTTP status codes are logged under.
std::string StatusCodeName(int code) {
    switch (code) {
        case 300:
            return "MultipleChoices";
        case 301:
            return "MovedPermanently";
        case 302:
            return "Found";
        case 303:
            return "SeeOther";
        case 304:
            return "NotModified";
        case 307:
            return "TemporaryRedirect";
        case 308:
            return "PermanentRedirect";
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 402:
            return "PaymentRequired";
        case 403:
            return "Forbidden";
        case 404:
            return "NotFound";
        case 405:
            return "MethodNotAllowed";
        case 406:
            return "NotAcceptable";
        case 408:
            return "RequestTimeout";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 411:
            return "LengthRequired";
        case 413:
            return "RequestEntityTooLarge";
        case 414:
            return "RequestUriTooLong";
        case 415:
            return "UnsupportedMediaType";
        case 429:
            return "TooManyRequests";
        case 500:
            return "InternalServerError";
        case 501:
            return "NotImplemented";
        case 502:
            return "BadGateway";
        case 503:
            return "ServiceUnavailable";
        case 504:
            return "GatewayTimeout";
        default:
            // A code without a case keeps its number: 418 is logged as "418".
            return std::to_string(code);
    }
}
}  // namespace

// --- builder -------------------------------------------------------------------------

std::shared_ptr<AsyncHttpRequest> AsyncHttpRequest::Builder::Build() const {
    if (method.empty()) throw std::invalid_argument("Http method not set");
    // The constructor is private, so make_shared cannot be used here. Each call makes a new
    // request with its own result state, which lets one builder serve several sends.
    std::shared_ptr<AsyncHttpRequest> request(new AsyncHttpRequest());
    request->mRequest.url = args.empty() ? url : CombineUrlArgs(url, args);
    request->mRequest.method = method;
    for (const auto& [key, value] : headers) {
        if (key == kContentTypeHeader) {
            request->mRequest.contentType = value;
        } else {
            request->mRequest.headers.emplace_back(key, value);
        }
    }
    request->mRequestBody = body;
    request->mCallbacks = callbacks;
    request->mTimeoutMilliseconds = timeoutMilliseconds;
    return request;
}

// Given "/a" with id=7 and an empty q, the text grows to "/a?id=7&" and loses its last character,
// giving "/a?id=7". With "/a?x=1" the separator is "&", giving "/a?x=1&id=7".
std::string AsyncHttpRequest::CombineUrlArgs(const std::string& uri, const TextMap& args) {
    if (args.empty()) return uri;
    std::string combined = uri;
    const bool hasQuery = uri.find('?') != std::string::npos;
    combined += hasQuery ? '&' : '?';
    for (const auto& [key, value] : args) {
        if (key.empty() || value.empty()) continue;
        combined += engine::Url::Escape(key) + "=" + engine::Url::Escape(value) + "&";
    }
    combined.pop_back();  // the trailing "&", or the separator when every pair was skipped
    return combined;
}

// --- the request ---------------------------------------------------------------------

AsyncHttpRequest& AsyncHttpRequest::AddCallback(OnRequestCallBack callback) {
    mCallbacks.push_back(std::move(callback));
    return *this;
}

AsyncHttpRequest& AsyncHttpRequest::SetCallbacks(std::vector<OnRequestCallBack> callbacks) {
    mCallbacks = std::move(callbacks);
    return *this;
}

// Must come before Start, which copies the body into the outgoing request.
AsyncHttpRequest& AsyncHttpRequest::SetBody(std::vector<uint8_t> body) {
    mRequestBody = std::move(body);
    return *this;
}

bool AsyncHttpRequest::RequestState::Publish(RequestResult value, std::string log) {
    int expected = 0;
    // Moving the phase from 0 to 1 claims the state for one thread; a later caller finds 1 or 2
    // and leaves the result alone. The fields are written before the release store of 2, so a
    // reader that sees 2 also sees them complete.
    if (!phase.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) return false;
    result = std::move(value);
    logText = std::move(log);
    phase.store(2, std::memory_order_release);
    return true;
}

bool AsyncHttpRequest::IsDone() const { return mResult->done(); }

RequestResult AsyncHttpRequest::Result() const { return mResult->done() ? mResult->result : RequestResult(); }

// Before the result is published another thread may still be writing the text, so it is not
// touched.
std::string AsyncHttpRequest::TakeLogText() { return mResult->done() ? std::exchange(mResult->logText, {}) : ""; }

void AsyncHttpRequest::InvokeCallBack() {
    const RequestResult result = Result();
    // Copy: a callback may change the chain.
    const std::vector<OnRequestCallBack> callbacks = mCallbacks;
    for (const OnRequestCallBack& callback : callbacks) {
        if (callback) callback(result);
    }
}

void AsyncHttpRequest::Start() {
    if (mStarted) return;
    mStarted = true;
    // Log lines carry no query: it may hold tokens.
    const std::string logUrl = engine::Url::WithoutQuery(mRequest.url);
    RequestHandler* handler = RequestHandler::Instance();
    // Registers before sending, so that a request that was cancelled early or fails to send is
    // still known to the handler that delivers its result.
    if (handler) handler->AddRequest(shared_from_this());
    if (mResult->done()) return;  // cancelled before it was started
    try {
        if (!handler) throw std::runtime_error("no engine is running to deliver the result");
        engine::HttpClient::Request request = mRequest;
        // An empty body is sent as no body.
        request.hasBody = mRequestBody && !mRequestBody->empty();
        if (request.hasBody) request.body = *mRequestBody;
        engine::HttpClient& client = engine::HttpClient::Shared();
        // The callback holds the shared state and not the request itself, so an answer that
        // arrives after the request object is gone still has somewhere to write.
        mCallId = client.Send(std::move(request), [state = mResult, logUrl,
                                                   method = mRequest.method](engine::HttpClient::Response response) {
            Receive(*state, logUrl, method, std::move(response));
        });
        client.AbortAfter(mCallId, std::chrono::milliseconds(mTimeoutMilliseconds));
    } catch (const std::exception& error) {
        Log::printc(std::string("Got an exception :") + error.what() + "\nurl :" + logUrl);
        mResult->Publish(RequestResult(), "");
    }
}

void AsyncHttpRequest::Cancel() {
    // Publishing comes first: an answer caused by the abort then loses in Publish. Before Start,
    // mCallId is 0, so there is nothing to abort, and the published state makes Start return
    // without sending.
    mResult->Publish(RequestResult(), "");
    if (mCallId != 0) engine::HttpClient::Shared().Abort(mCallId);
}

void AsyncHttpRequest::Receive(RequestState& state, const std::string& logUrl, const std::string& method,
                               engine::HttpClient::Response response) {
    using Status = engine::HttpClient::Status;
    std::string log = "AsyncHttpRequest :\nurl = " + logUrl + "\nmethod = " + method;
    RequestResult result;
    switch (response.status) {
        case Status::Success:
            log += "\ndata:\n" + response.body;
            result = RequestResult(std::move(response.body), RequestResult::STATUS_SUCCESS);
            break;
        case Status::ProtocolError:
            log += fmt::format("\ncode = {0}\ndescription = {1}\ndata = {2}", StatusCodeName(response.statusCode),
                               response.statusDescription, response.body);
            // The server did answer, so the caller gets the real code, such as 404, along with the
            // body.
            result = RequestResult(std::move(response.body), response.statusCode);
            break;
        // Here and in the default case result stays as constructed, which is the failure result;
        // only the log tells the two apart.
        case Status::Timeout:
            log += "\nRequest time out";
            break;
        default:
            log += std::string("\n") + engine::HttpClient::StatusName(response.status) + " " + response.errorMessage;
            break;
    }
    state.Publish(std::move(result), std::move(log));
}

}  // namespace tasks
