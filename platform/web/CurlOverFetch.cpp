// The browser build's libcurl: the easy and multi calls the engine makes (WebTransfer,
// WebRequestSystem, CurlSetup, Url), answered by the page's own fetch
// (emscripten_fetch). A transfer starts when it is added to a multi handle and ends,
// with its body and headers handed to the usual callbacks, in the first
// curl_multi_perform after the page has the answer. The page reaches only what the
// browser lets it: same-origin files unless the server says otherwise. Options that
// have no browser meaning (certificates, proxies, protocols, signals) are taken and
// left to the browser.
// The handles' own types here, where they are made (the engine sees opaque pointers).
#define CURL_STRICTER
#include <curl/curl.h>
#include <emscripten/fetch.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

struct curl_slist;

// One transfer: the options set by the caller, then the state of its fetch. The URL and method are
// copied, while the header list, body, error buffer and callback data are the caller's own and
// must stay alive as long as the transfer uses them.
struct Curl_easy {
    std::string url;
    std::string method = "GET";
    const curl_slist* headers = nullptr;
    const char* body = nullptr;
    // -1 means no size was given, and the body is then measured as a null-ended string.
    long long bodySize = -1;
    bool post = false;
    long timeoutSeconds = 0;
    curl_write_callback write = nullptr;
    void* writeData = nullptr;
    curl_write_callback header = nullptr;
    void* headerData = nullptr;
    char* errorBuffer = nullptr;
    void* privateData = nullptr;
    long responseCode = 0;
    emscripten_fetch_t* fetch = nullptr;
    bool answered = false;  // the fetch has ended; perform hands the outcome over
    bool failed = false;
    // Set while the handle is in a multi handle; curl_multi_add_handle refuses it a second time by
    // this.
    CURLM* multi = nullptr;
};

struct Curl_multi {
    std::vector<CURL*> handles;
    std::deque<CURLMsg> done;
    // The message last returned by curl_multi_info_read, kept here so that the returned pointer
    // stays good until the next read.
    CURLMsg current{};
};

namespace {

// Only records the outcome. The caller's callbacks run later, from curl_multi_perform, so they are
// not called in the middle of other page events.
void EndFetch(emscripten_fetch_t* fetch, bool failed) {
    auto* easy = static_cast<CURL*>(fetch->userData);
    if (!easy) {  // the transfer was removed meanwhile
        emscripten_fetch_close(fetch);
        return;
    }
    easy->answered = true;
    // The error callback also comes for HTTP errors. A 404 has a status and so counts as an answer
    // to deliver; only status 0, no answer at all, is a failed transfer.
    easy->failed = failed && fetch->status == 0;
    easy->responseCode = fetch->status;
}
void OnFetchSuccess(emscripten_fetch_t* fetch) { EndFetch(fetch, false); }
void OnFetchError(emscripten_fetch_t* fetch) { EndFetch(fetch, true); }

void StartFetch(CURL* easy) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::string method = easy->method;
    // The POST flag matters only while the method is GET, so a custom method such as PUT wins over
    // it.
    if (method == "GET" && easy->post) method = "POST";
    // The init call cleared the array, so copying at most one byte less than its size leaves the
    // ending zero in place.
    std::strncpy(attr.requestMethod, method.c_str(), sizeof attr.requestMethod - 1);
    // The whole body is kept in memory until the fetch is closed, which lets Deliver hand it over
    // in one piece. REPLACE goes to the network without first looking in the browser's IndexedDB.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.onsuccess = OnFetchSuccess;
    attr.onerror = OnFetchError;
    attr.userData = easy;
    // Seconds to milliseconds: 30 becomes 30000, and 0 sets no limit.
    attr.timeoutMSecs = static_cast<unsigned long>(easy->timeoutSeconds) * 1000;
    // "Name: value" lines become the null-ended name, value list fetch takes.
    static thread_local std::vector<std::string> texts;
    static thread_local std::vector<const char*> pointers;
    texts.clear();
    pointers.clear();
    for (const curl_slist* line = easy->headers; line; line = line->next) {
        const std::string text = line->data;
        const size_t colon = text.find(':');
        // A line without a colon has no name and value to pass on and is left out.
        if (colon == std::string::npos) continue;
        texts.push_back(text.substr(0, colon));
        size_t start = colon + 1;
        while (start < text.size() && text[start] == ' ') ++start;
        texts.push_back(text.substr(start));
    }
    // Pointers are taken only when all texts are in: a growing vector moves its strings, which
    // would leave earlier pointers dangling.
    for (const std::string& text : texts) pointers.push_back(text.c_str());
    pointers.push_back(nullptr);
    attr.requestHeaders = pointers.data();
    if (easy->body) {
        attr.requestData = easy->body;
        // Without a size the body ends at its first zero byte, so binary data needs an explicit
        // size.
        attr.requestDataSize = easy->bodySize >= 0 ? static_cast<size_t>(easy->bodySize) : std::strlen(easy->body);
    }
    easy->fetch = emscripten_fetch(&attr, easy->url.c_str());
}

// Hands the answer to the transfer's callbacks; false when it could not be delivered.
CURLcode Deliver(CURL* easy) {
    emscripten_fetch_t* fetch = easy->fetch;
    if (easy->failed) {
        if (easy->errorBuffer)
            std::snprintf(easy->errorBuffer, CURL_ERROR_SIZE, "the page's fetch of %s failed", easy->url.c_str());
        return CURLE_COULDNT_CONNECT;
    }
    // Follows libcurl's order, which header callbacks rely on: the status line, such as "HTTP/1.1
    // 200 OK", then one call for each header line, then a blank line, and the body after that.
    if (easy->header) {
        std::string status = "HTTP/1.1 " + std::to_string(fetch->status) + " " + fetch->statusText + "\r\n";
        easy->header(status.data(), 1, status.size(), easy->headerData);
        const size_t length = emscripten_fetch_get_response_headers_length(fetch);
        std::string headers(length + 1, '\0');
        emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
        headers.resize(length);
        size_t start = 0;
        while (start < headers.size()) {
            size_t end = headers.find('\n', start);
            // A last line without a newline still goes out whole. In "a: 1\r\nb: 2" the first line
            // is bytes 0 to 5; the second finds no newline, takes bytes 6 to 9 and moves `start`
            // to 10, which ends the loop.
            if (end == std::string::npos) end = headers.size() - 1;
            std::string line = headers.substr(start, end - start + 1);
            easy->header(line.data(), 1, line.size(), easy->headerData);
            start = end + 1;
        }
        std::string blank = "\r\n";
        easy->header(blank.data(), 1, blank.size(), easy->headerData);
    }
    if (easy->write && fetch->numBytes > 0) {
        const size_t size = static_cast<size_t>(fetch->numBytes);
        // The body comes in a single call, and taking fewer bytes than offered is a write error,
        // as in libcurl. The data belongs to the fetch, so a callback that wants to keep it has to
        // copy it. An empty body makes no call.
        if (easy->write(const_cast<char*>(fetch->data), 1, size, easy->writeData) != size) return CURLE_WRITE_ERROR;
    }
    return CURLE_OK;
}

// Parts the handle from its fetch and makes it ready to be added again. An answered fetch is
// closed here; a pending one loses its link to the handle, so EndFetch cannot touch a handle that
// may be deleted by then. The response code is kept and can still be asked for.
void Forget(CURL* easy) {
    if (easy->fetch) {
        if (easy->answered) {
            emscripten_fetch_close(easy->fetch);
        } else {
            easy->fetch->userData = nullptr;  // closed when it ends
        }
        easy->fetch = nullptr;
    }
    easy->answered = false;
    easy->failed = false;
}

}  // namespace

// The option and info enums are what libcurl's own declarations pass before the "...".
#pragma clang diagnostic ignored "-Wvarargs"

extern "C" {

CURLcode curl_global_init(long) { return CURLE_OK; }
void curl_free(void* pointer) { std::free(pointer); }

CURL* curl_easy_init(void) { return new Curl_easy(); }
// Does not take the handle off a multi handle's list, so curl_multi_remove_handle has to come
// first.
void curl_easy_cleanup(CURL* handle) {
    if (!handle) return;
    Forget(handle);
    delete handle;
}
const char* curl_easy_strerror(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return "No error";
        case CURLE_COULDNT_CONNECT:
            return "Couldn't connect to server";
        case CURLE_WRITE_ERROR:
            return "Failed writing received data to disk/application";
        case CURLE_OPERATION_TIMEDOUT:
            return "Timeout was reached";
        default:
            return "Error";
    }
}

// Escapes every byte outside the unreserved URL characters, so "a b/c" becomes "a%20b%2Fc". A
// length of 0 means up to the ending zero. The result is from malloc, to be released with
// curl_free.
char* curl_easy_escape(CURL*, const char* text, int length) {
    const size_t size = length > 0 ? static_cast<size_t>(length) : std::strlen(text);
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        // Unsigned, or a byte above 127 would be sign-extended and print as more than two hex
        // digits.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return strdup(out.c_str());
}

// Each va_arg type must be the very type the caller passes, since nothing checks it. Options not
// listed still return CURLE_OK, so the engine's setup code needs no browser case.
CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
    va_list args;
    va_start(args, option);
    switch (option) {
        case CURLOPT_URL:
            easy->url = va_arg(args, const char*);
            break;
        case CURLOPT_CUSTOMREQUEST:
            easy->method = va_arg(args, const char*);
            break;
        case CURLOPT_POST:
            easy->post = va_arg(args, long) != 0;
            break;
        case CURLOPT_POSTFIELDS:
            easy->body = va_arg(args, const char*);
            break;
        case CURLOPT_POSTFIELDSIZE:
            easy->bodySize = va_arg(args, long);
            break;
        // Read as curl_off_t, which is 64 bits wide even where long has 32.
        case CURLOPT_POSTFIELDSIZE_LARGE:
            easy->bodySize = va_arg(args, curl_off_t);
            break;
        case CURLOPT_HTTPHEADER:
            easy->headers = va_arg(args, curl_slist*);
            break;
        case CURLOPT_TIMEOUT:
            easy->timeoutSeconds = va_arg(args, long);
            break;
        case CURLOPT_WRITEFUNCTION:
            easy->write = va_arg(args, curl_write_callback);
            break;
        case CURLOPT_WRITEDATA:
            easy->writeData = va_arg(args, void*);
            break;
        case CURLOPT_HEADERFUNCTION:
            easy->header = va_arg(args, curl_write_callback);
            break;
        case CURLOPT_HEADERDATA:
            easy->headerData = va_arg(args, void*);
            break;
        case CURLOPT_ERRORBUFFER:
            easy->errorBuffer = va_arg(args, char*);
            break;
        case CURLOPT_PRIVATE:
            easy->privateData = va_arg(args, void*);
            break;
        default:
            break;  // the browser's own: redirects, certificates, proxies, progress
    }
    va_end(args);
    return CURLE_OK;
}

CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
    va_list args;
    va_start(args, info);
    CURLcode result = CURLE_OK;
    switch (info) {
        case CURLINFO_RESPONSE_CODE:
            *va_arg(args, long*) = easy->responseCode;
            break;
        case CURLINFO_PRIVATE:
            *va_arg(args, void**) = easy->privateData;
            break;
        // An unsupported query leaves the caller's variable untouched, so the result code has to
        // be checked.
        default:
            result = CURLE_UNKNOWN_OPTION;
            break;
    }
    va_end(args);
    return result;
}

CURLM* curl_multi_init(void) { return new Curl_multi(); }
// Detaches the easy handles but does not delete them; they remain the caller's to clean up.
CURLMcode curl_multi_cleanup(CURLM* multi) {
    for (CURL* easy : multi->handles) {
        Forget(easy);
        easy->multi = nullptr;
    }
    delete multi;
    return CURLM_OK;
}
// Starts the fetch at once, so the options must be set before this call; later changes to the URL,
// method or headers miss this transfer.
CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
    if (easy->multi) return CURLM_ADDED_ALREADY;
    easy->multi = multi;
    multi->handles.push_back(easy);
    StartFetch(easy);
    return CURLM_OK;
}
CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
    std::erase(multi->handles, easy);
    // Also drops an unread completion, so that curl_multi_info_read cannot return a handle the
    // caller may have deleted.
    std::erase_if(multi->done, [easy](const CURLMsg& message) { return message.easy_handle == easy; });
    Forget(easy);
    easy->multi = nullptr;
    return CURLM_OK;
}
CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    int still = 0;
    for (CURL* easy : multi->handles) {
        if (!easy->answered || !easy->fetch) {
            ++still;
            continue;
        }
        CURLMsg message{};
        message.msg = CURLMSG_DONE;
        message.easy_handle = easy;
        // Must come before the close, which frees the body and status that Deliver reads.
        message.data.result = Deliver(easy);
        emscripten_fetch_close(easy->fetch);
        // `answered` stays set, so the null fetch is what keeps the answer from being delivered
        // twice.
        easy->fetch = nullptr;
        multi->done.push_back(message);
    }
    if (running) *running = still;
    return CURLM_OK;
}
CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    if (multi->done.empty()) {
        if (left) *left = 0;
        return nullptr;
    }
    // Copied out because pop_front destroys the queued message. `left` counts what remains after
    // this one.
    multi->current = multi->done.front();
    multi->done.pop_front();
    if (left) *left = static_cast<int>(multi->done.size());
    return &multi->current;
}
const char* curl_multi_strerror(CURLMcode code) { return code == CURLM_OK ? "No error" : "Multi error"; }

// Copies the text and returns the list's head, which is the new item when `list` is null.
curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    auto* item = static_cast<curl_slist*>(std::malloc(sizeof(curl_slist)));
    item->data = strdup(text);
    item->next = nullptr;
    if (!list) return item;
    curl_slist* last = list;
    while (last->next) last = last->next;
    last->next = item;
    return list;
}
void curl_slist_free_all(curl_slist* list) {
    while (list) {
        curl_slist* next = list->next;
        std::free(list->data);
        std::free(list);
        list = next;
    }
}

}  // extern "C"
