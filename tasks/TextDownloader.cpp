/*
 * Fetches a URL as text in a coroutine on the scheduler and finishes with a single callback, which
 * gets the text or nullopt. The sUseOldWWW flag, read when the routine runs, picks the legacy
 * loader or the web request. Both branches await the transfer, copy out the result and dispose of
 * the loader before the callback runs.
 */
#include "tasks/TextDownloader.h"

#include <fmt/format.h>

#include "foundation/Log.h"
#include "platform/engine/Time.h"
#include "platform/net/LegacyWebLoader.h"
#include "platform/net/WebRequest.h"
#include "tasks/AsyncTaskScheduler.h"

namespace tasks {

void TextDownloader::DownloadText(const std::string& url, Callback callback, int timeout) {
    AsyncTaskScheduler::StartCoroutineStatic(DoDownloadText(url, std::move(callback), timeout));
}

// The URL and callback are taken by value because the routine outlives the DownloadText call,
// whose url is only a reference.
engine::Routine TextDownloader::DoDownloadText(std::string url, Callback callback, int timeout) {
    if (sDbg) {
        Log::printc(
            fmt::format("TextDownloader.DoDownloadText: {} time={}", url, engine::Time::realtimeSinceStartup()));
    }
    std::string error;
    std::optional<std::string> text;
    if (sUseOldWWW) {
        std::shared_ptr<engine::LegacyWebLoader> loader = engine::LegacyWebLoader::Load(url);
        co_await engine::WaitFor(loader);
        error = loader->error();
        // Success hangs on the error being empty, not on the body, so an empty page still gives an
        // engaged optional holding "".
        if (error.empty()) text = loader->text();
        loader->Dispose();
    } else {
        std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
        // Only this branch applies the timeout; the legacy loader is not given it.
        request->SetTimeout(timeout);
        co_await engine::WaitFor(request->SendWebRequest());
        if (request->isHttpError() || request->isNetworkError()) {
            error = request->error();
        } else {
            text = request->text();
        }
        request->Dispose();
    }
    if (sDbg) {
        Log::printc(fmt::format("TextDownloader.DoDownloadText: {} time={} error=\"{}\"\ntext={}", url,
                                engine::Time::realtimeSinceStartup(), error, text.value_or("")));
    }
    if (callback) callback(std::move(text));
}

}  // namespace tasks
