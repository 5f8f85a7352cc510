#pragma once
// Downloads a URL to a file. The body is written to the save path + ".downloading" and
// moved onto the save path only when the download succeeded, so a file at the save path
// is always a complete copy. A process-wide set holds the URLs being downloaded.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "tasks/WebAsyncTask.h"

namespace tasks {

class FileDownloadTask : public WebAsyncTask {
public:
    static constexpr const char* DownloadingPostfix = ".downloading";
    static constexpr const char* kFileMissingError = " | [FileDownloadTask]File does not exist.";
    static inline bool sDbg = false;

    using ProgressAction = std::function<void(float progress)>;
    // `error` is nullopt after a successful download; isDuplicatedTask is true for a task that rode along
    // with another download of the same URL, or that found the file already there.
    using FileSavedAction = std::function<void(std::optional<std::string> error, bool isDuplicatedTask)>;

    // Throws std::invalid_argument for an empty URL or save path.
    FileDownloadTask(std::string url, std::string savePath, ProgressAction progressAction = nullptr,
                     FileSavedAction onFileSaveAction = nullptr);

    const std::string& SavePath() const { return mSavePath; }

    // Downloads unless a whole file is at the save path (or `overwrite`); with the file
    // there, marks it used and calls back at once with an empty error text and
    // isDuplicatedTask true. A file of the cache folder that lands makes the folder keep
    // to kCacheBytes.
    void StartDownload(bool overwrite = false);

    // The cache file for a URL: the URL's MD5 (32 lower-case hex digits) inside the
    // temporary cache folder; empty for an empty URL.
    static std::string GetCacheFilePath(const std::string& url);
    static bool IsUrlDowndloading(const std::string& url);

    // The cache folder keeps at most this much; the least recently used files go first.
    static constexpr uintmax_t kCacheBytes = uintmax_t{64} << 20;
    // True when a file is whole as far as its kind shows: not empty, and a PNG or JPEG
    // ends as one must. A cached file that is not is downloaded again.
    static bool IsWholeFile(const std::string& path);
    // Marks a cached file as used now, so it is among the last to go.
    static void MarkUsed(const std::string& path);
    // Removes the least recently used files of `folder` (not `keep`, nor downloads under
    // way) until the rest fit in `capBytes`.
    static void TrimFolder(const std::filesystem::path& folder, uintmax_t capBytes, const std::filesystem::path& keep);

    std::shared_ptr<engine::WebRequest> CreateRequest(const std::string& url, const std::string& postData) override;
    engine::Routine OnWebDone(std::shared_ptr<engine::WebRequest> request, std::optional<std::string> error) override;
    void OnProgressChange(float progress, bool isDuplicatedTask) override;
    void OnCancel(bool isDuplicatedTask) override;

    // Forgets the downloads in progress and the debug flag.
    static void ResetStatics() {
        sUrls().clear();
        sDbg = false;
    }

private:
    static std::set<std::string>& sUrls();
    std::string TemporaryPath() const { return mSavePath + DownloadingPostfix; }
    // Tells each duplicate not told yet how the download ended.
    void NotifyDuplicates(const std::optional<std::string>& error);

    std::string mSavePath;
    ProgressAction mProgressAction;
    FileSavedAction mOnFileSavedAction;
    bool mNotified = false;  // as a duplicate: its action has run
};

}  // namespace tasks
