// The browser build's HttpClient: each request is one fetch of the page
// (emscripten_fetch), and its completion is called when the page has the answer,
// between frames on the one thread the page has. Requests are checked as natively;
// an aborted request ends at once as RequestCanceled and its late answer is dropped.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <stdexcept>

#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"

namespace engine {

namespace {

// Accepts printable ASCII without spaces and the listed separators: "X-Id" passes, "X Id" and an
// empty text do not. Bytes above 127 fail too, as they are compared unsigned.
bool IsToken(const std::string& text) {
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return c > 32 && c < 127 && c != ':' && c != '(' && c != ')' && c != ',' && c != ';' && c != '"';
    });
}

}  // namespace

// One request under way, owned by mRunning. The fetch holds a plain pointer to it in userData,
// which must be cleared whenever the call goes before its answer comes.
struct HttpClient::Call {
    uint64_t id = 0;
    Request request;
    Completion completion;
    std::vector<std::string> headerTexts;
    std::vector<const char*> headerPointers;
    emscripten_fetch_t* fetch = nullptr;
    HttpClient* client = nullptr;
};

// In this build responses carry only Success, ProtocolError, ConnectFailure or RequestCanceled.
// The return after the switch covers a value outside the enum.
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
    return "UnknownError";
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    for (auto& [id, call] : mRunning) {
        // The fetch outlives this client; without a call in userData its late answer is only
        // closed.
        if (call->fetch) call->fetch->userData = nullptr;
        Complete(std::move(call), {Status::RequestCanceled, -1, {}, {}, kCanceledMessage});
    }
    mRunning.clear();
}

// Throws before anything is sent. The scheme must be written in lower case, and the error leaves
// out the URL's query, which may hold private values.
void HttpClient::Validate(const Request& request) {
    if (!IsToken(request.method)) throw std::invalid_argument("invalid HTTP method \"" + request.method + "\"");
    if (request.url.rfind("http://", 0) != 0 && request.url.rfind("https://", 0) != 0) {
        throw std::invalid_argument("not an http or https URL: " + Url::WithoutQuery(request.url));
    }
    for (const auto& [name, value] : request.headers) {
        // A line break in a value would end the header and begin another one.
        if (!IsToken(name) || value.find_first_of("\r\n") != std::string::npos) {
            throw std::invalid_argument("invalid request header \"" + name + "\"");
        }
    }
}

// Takes the call over and destroys it on return, after the completion has run. Callers remove it
// from mRunning first. Without a completion the response is dropped.
void HttpClient::Complete(std::unique_ptr<Call> call, Response response) {
    if (call->completion) call->completion(std::move(response));
}

uint64_t HttpClient::Send(Request request, Completion completion) {
    Validate(request);
    auto call = std::make_unique<Call>();
    call->id = mNextId++;
    call->request = std::move(request);
    call->completion = std::move(completion);
    call->client = this;
    // Read now, because the call is moved away on the next line.
    const uint64_t id = call->id;
    StartCall(std::move(call));
    return id;
}

void HttpClient::StartCall(std::unique_ptr<Call> call) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, call->request.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    for (const auto& [name, value] : call->request.headers) {
        call->headerTexts.push_back(name);
        call->headerTexts.push_back(value);
    }
    if (!call->request.contentType.empty()) {
        call->headerTexts.push_back("Content-Type");
        call->headerTexts.push_back(call->request.contentType);
    }
    // A second pass, once headerTexts has stopped growing: adding to it can move the strings and
    // leave pointers to them dangling. Names and values alternate, ended by a null.
    for (const std::string& text : call->headerTexts) call->headerPointers.push_back(text.c_str());
    call->headerPointers.push_back(nullptr);
    attr.requestHeaders = call->headerPointers.data();
    if (call->request.hasBody) {
        attr.requestData = reinterpret_cast<const char*>(call->request.body.data());
        attr.requestDataSize = call->request.body.size();
    }
    attr.userData = call.get();
    // Serves success and error alike, since an HTTP error also arrives through onerror; the status
    // decides. 204 is Success, 404 is ProtocolError with its body kept, and 0 is ConnectFailure
    // with a status code of -1.
    const auto ended = [](emscripten_fetch_t* fetch) {
        auto* call = static_cast<Call*>(fetch->userData);
        if (call) {
            Response response;
            response.statusCode = fetch->status > 0 ? fetch->status : -1;
            response.statusDescription = fetch->statusText;
            if (fetch->status == 0) {
                response.status = Status::ConnectFailure;
                response.errorMessage = "the page could not fetch " + Url::WithoutQuery(call->request.url);
            } else {
                response.status = fetch->status >= 200 && fetch->status < 300 ? Status::Success : Status::ProtocolError;
                response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
            }
            HttpClient& client = *call->client;
            auto found = client.mRunning.find(call->id);
            if (found != client.mRunning.end()) {
                // Taken out of the map before the completion runs, so a completion may send
                // another request or abort this id without meeting a half-finished entry.
                std::unique_ptr<Call> owned = std::move(found->second);
                client.mRunning.erase(found);
                client.Complete(std::move(owned), std::move(response));
            }
        }
        // Reached for a cancelled request too, whose userData is null. The response has its own
        // copy of the body by now, as closing frees the fetch's data.
        emscripten_fetch_close(fetch);
    };
    attr.onsuccess = ended;
    attr.onerror = ended;
    // The map takes ownership below but the object stays where it is, so this pointer and the one
    // in userData remain good.
    Call* started = call.get();
    mRunning[call->id] = std::move(call);
    started->fetch = emscripten_fetch(&attr, started->request.url.c_str());
}

// Does nothing for an id that is unknown or already finished. Otherwise the completion runs inside
// this call, with `message` as the error text, before Abort returns.
void HttpClient::Cancel(uint64_t id, const std::string& message) {
    auto found = mRunning.find(id);
    if (found == mRunning.end()) return;
    std::unique_ptr<Call> call = std::move(found->second);
    mRunning.erase(found);
    if (call->fetch) call->fetch->userData = nullptr;  // its answer, when it comes, is dropped
    Complete(std::move(call), {Status::RequestCanceled, -1, {}, {}, message});
}

void HttpClient::Abort(uint64_t id) { Cancel(id, kCanceledMessage); }

// The timer is not stopped when the request ends sooner; it then finds no such id and does
// nothing, as ids count up and are not handed out again. It keeps a plain pointer, so the client
// must outlive the delay. A negative delay counts as 0.
void HttpClient::AbortAfter(uint64_t id, std::chrono::milliseconds delay) {
    struct Timer {
        HttpClient* client;
        uint64_t id;
    };
    emscripten_async_call(
        [](void* argument) {
            // Takes the Timer back from the raw argument, so it is freed when the callback ends.
            std::unique_ptr<Timer> timer(static_cast<Timer*>(argument));
            timer->client->Cancel(timer->id, kCanceledMessage);
        },
        new Timer{this, id}, static_cast<int>(std::max<int64_t>(delay.count(), 0)));
}

}  // namespace engine
