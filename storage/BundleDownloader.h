#pragma once
// The way the bundle manager gets a remote bundle file onto the disk. Start-up binds it
// to the web downloads (a FileDownloadTask for the URL with the save path, the timeout
// and the progress callback, started with overwrite); tests bind their own. Unbound, a
// download fails at once with a clear error.
#include <functional>
#include <string>

namespace storage {

class BundleDownloader {
public:
    struct Request {
        std::string url;
        std::string savePath;      // the finished file replaces any file there
        int timeoutSeconds = 0;    // 0: none
        std::function<void(float progress)> progress;  // 0..1; optional
    };
    // Called once on the main thread when the download has ended: an empty error text
    // means the file was saved at the save path.
    using Completion = std::function<void(const std::string& error)>;
    using Function = std::function<void(const Request& request, Completion done)>;

    static void Bind(Function download);
    static void Reset();
    static bool IsBound();
    // Hands the request to the bound downloader, or calls done with an error.
    static void Download(const Request& request, Completion done);

private:
    static Function& Bound();
};

}  // namespace storage
