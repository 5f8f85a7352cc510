#pragma once
// Downloads a URL as text and hands the text to a callback on the main thread; on any
// failure the callback gets no text (nullopt).
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Routine.h"

namespace tasks {

class TextDownloader {
public:
    static constexpr int DefaultTimeout = 15;
    static inline bool sDbg = false;
    // Use the legacy loader instead of the web request.
    static inline bool sUseOldWWW = false;

    using Callback = std::function<void(std::optional<std::string> text)>;

    // Runs the download routine on the scheduler.
    static void DownloadText(const std::string& url, Callback callback, int timeout = DefaultTimeout);

private:
    static engine::Routine DoDownloadText(std::string url, Callback callback, int timeout);
};

}  // namespace tasks
