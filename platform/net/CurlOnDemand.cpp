// libcurl, loaded by the first call that needs it: the first request or URL parsed.
// A run with the network off never maps libcurl and its TLS, LDAP, Kerberos, SSH and
// HTTP/2 libraries. The program is linked against none of them; each function the
// engine calls is forwarded here to the library's own. A new curl call needs one line
// below (the link fails, naming the function, until it has it).
#define CURL_DISABLE_TYPECHECK  // the typed wrappers are macros over the functions defined here
#include <curl/curl.h>

#include <cstdarg>

#include "platform/engine/SharedLibrary.h"

namespace {
const engine::SharedLibrary& Curl() {
    static const engine::SharedLibrary library("libcurl.so.4");
    return library;
}
}  // namespace

LANESWEEP_FORWARD(Curl, CURLcode, curl_global_init, (long flags), (flags))
LANESWEEP_FORWARD(Curl, void, curl_free, (void* pointer), (pointer))
LANESWEEP_FORWARD(Curl, CURL*, curl_easy_init, (void), ())
LANESWEEP_FORWARD(Curl, void, curl_easy_cleanup, (CURL * handle), (handle))
LANESWEEP_FORWARD(Curl, const char*, curl_easy_strerror, (CURLcode code), (code))
LANESWEEP_FORWARD(Curl, char*, curl_easy_escape, (CURL * handle, const char* text, int length), (handle, text, length))
LANESWEEP_FORWARD(Curl, CURLM*, curl_multi_init, (void), ())
LANESWEEP_FORWARD(Curl, CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi))
LANESWEEP_FORWARD(Curl, CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL* handle), (multi, handle))
LANESWEEP_FORWARD(Curl, CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL* handle), (multi, handle))
LANESWEEP_FORWARD(Curl, CURLMcode, curl_multi_perform, (CURLM * multi, int* running), (multi, running))
LANESWEEP_FORWARD(Curl, CURLMcode, curl_multi_poll,
                  (CURLM * multi, struct curl_waitfd extra[], unsigned int extraCount, int timeoutMs, int* ready),
                  (multi, extra, extraCount, timeoutMs, ready))
LANESWEEP_FORWARD(Curl, CURLMcode, curl_multi_wakeup, (CURLM * multi), (multi))
LANESWEEP_FORWARD(Curl, CURLMsg*, curl_multi_info_read, (CURLM * multi, int* left), (multi, left))
LANESWEEP_FORWARD(Curl, const char*, curl_multi_strerror, (CURLMcode code), (code))
LANESWEEP_FORWARD(Curl, struct curl_slist*, curl_slist_append, (struct curl_slist * list, const char* text),
                  (list, text))
LANESWEEP_FORWARD(Curl, void, curl_slist_free_all, (struct curl_slist * list), (list))
LANESWEEP_FORWARD(Curl, CURLU*, curl_url, (void), ())
LANESWEEP_FORWARD(Curl, void, curl_url_cleanup, (CURLU * url), (url))
LANESWEEP_FORWARD(Curl, CURLUcode, curl_url_get, (CURLU * url, CURLUPart part, char** text, unsigned int flags),
                  (url, part, text, flags))
LANESWEEP_FORWARD(Curl, CURLUcode, curl_url_set, (CURLU * url, CURLUPart part, const char* text, unsigned int flags),
                  (url, part, text, flags))

// The two variadic calls take one argument whose type the option's number range gives,
// as libcurl reads it. Their last named parameters are libcurl's enums (curl.h fixes the
// signatures); clang warns that an enum may be promoted before va_start, but these are
// int-sized, so none is.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif
extern "C" CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    static const auto real = reinterpret_cast<CURLcode (*)(CURL*, CURLoption, ...)>(Curl().Symbol("curl_easy_setopt"));
    va_list arguments;
    va_start(arguments, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = real(handle, option, va_arg(arguments, long));
    } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
        result = real(handle, option, va_arg(arguments, void*));
    } else if (option < CURLOPTTYPE_OFF_T) {
        result = real(handle, option, va_arg(arguments, void (*)()));
    } else if (option < CURLOPTTYPE_BLOB) {
        result = real(handle, option, va_arg(arguments, curl_off_t));
    } else {
        result = real(handle, option, va_arg(arguments, void*));
    }
    va_end(arguments);
    return result;
}

// Every information item is written through a pointer.
extern "C" CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    static const auto real = reinterpret_cast<CURLcode (*)(CURL*, CURLINFO, ...)>(Curl().Symbol("curl_easy_getinfo"));
    va_list arguments;
    va_start(arguments, info);
    void* target = va_arg(arguments, void*);
    va_end(arguments);
    return real(handle, info, target);
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
