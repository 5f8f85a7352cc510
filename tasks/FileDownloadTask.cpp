/*
 * Downloads a URL into a temporary file and moves it to the save path only once it has arrived
 * complete, so an unfinished body does not take the place of a good copy. StartDownload answers
 * from an existing file when it can; otherwise it lists the URL in a process-wide set and starts
 * the task. The request built by CreateRequest writes the body to disk, and OnWebDone then checks
 * it, moves it, trims the cache folder and reports to this task's action and to its duplicates.
 * The URL leaves the set when the web request ends or the task is cancelled.
 */
#include "tasks/FileDownloadTask.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "foundation/Cipher.h"
#include "foundation/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/net/DownloadHandlerFile.h"
#include "tasks/AsyncTaskScheduler.h"

namespace tasks {

// The URLs being downloaded, shared by all tasks; IsUrlDowndloading reads it.
std::set<std::string>& FileDownloadTask::sUrls() {
    static std::set<std::string> urls;
    return urls;
}

FileDownloadTask::FileDownloadTask(std::string url, std::string savePath, ProgressAction progressAction,
                                   FileSavedAction onFileSaveAction)
    : WebAsyncTask(std::move(url)),
      mSavePath(std::move(savePath)),
      mProgressAction(std::move(progressAction)),
      mOnFileSavedAction(std::move(onFileSaveAction)) {
    // Checks the members, since the parameters have already been moved from.
    if (mUrl.empty()) throw std::invalid_argument("FileDownloadTask: Invalid url: " + mUrl);
    if (mSavePath.empty()) throw std::invalid_argument("FileDownloadTask: Invalid save path for url: " + mUrl);
    // Progress updates are asked for only when someone receives them.
    SetListenUpdate(static_cast<bool>(mProgressAction));
}

void FileDownloadTask::StartDownload(bool overwrite) {
    std::error_code ignored;
    // A picture that was cut off counts as missing, so it is downloaded again even without
    // overwrite.
    const bool fileExist = std::filesystem::exists(mSavePath, ignored) && IsWholeFile(mSavePath);
    if (sDbg) {
        Log::printc("FileDownloadTask.StartDownload: url=" + mUrl + "\nsavePath=" + mSavePath +
                    "\nfileExist=" + (fileExist ? "True" : "False"));
    }
    if (!fileExist || overwrite) {
        // Without a scheduler (the app is quitting) the task is refused and never ends, so
        // its URL must not be entered as being downloaded.
        if (!AsyncTaskScheduler::sInstance()) return;
        // Remembers whether another task had already entered the URL. If starting throws, only an
        // entry made here is taken back, so a download already under way stays listed.
        const bool alreadyListed = !sUrls().insert(mUrl).second;
        try {
            StartTask(false);
        } catch (...) {
            if (!alreadyListed) sUrls().erase(mUrl);
            throw;
        }
        return;
    }
    // Refreshes the file's time so that TrimFolder sees it as recently used. The action then runs
    // before StartDownload returns, with true because this task downloaded nothing.
    MarkUsed(mSavePath);
    if (mOnFileSavedAction) mOnFileSavedAction(std::string(), true);
}

// Checks completeness only for PNG and JPEG, recognised by their first bytes; any other file
// passes if it is not empty.
bool FileDownloadTask::IsWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    const auto tail = [&](std::streamoff count) {
        // A file shorter than the requested tail is read whole, so the seek never goes before its
        // start.
        std::string bytes(static_cast<size_t>(std::min(count, size)), '\0');
        in.seekg(size - static_cast<std::streamoff>(bytes.size()));
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    };
    std::string head(8, '\0');
    in.seekg(0);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    // Reading 8 bytes from a shorter file sets the fail state, and without this reset the seek and
    // read in tail would fail too.
    in.clear();
    static constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
    static constexpr std::string_view kPngEnd("IEND\xae\x42\x60\x82", 8);
    // The end marker near the end: some writers pad a picture after it.
    constexpr std::streamoff kEndSearch = 1024;
    if (head == kPngSignature) return tail(kEndSearch).find(kPngEnd) != std::string::npos;
    if (head.rfind("\xff\xd8", 0) == 0) return tail(kEndSearch).find("\xff\xd9") != std::string::npos;
    return true;
}

void FileDownloadTask::MarkUsed(const std::string& path) {
    std::error_code ignored;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ignored);
}

// Deletes the least recently used files directly inside the folder until the total fits the cap.
// With a cap of 100 and files of 60 (oldest), 30 and 40, the total is 130; removing the 60 leaves
// 70 and the loop stops.
void FileDownloadTask::TrimFolder(const std::filesystem::path& folder, uintmax_t capBytes,
                                  const std::filesystem::path& keep) {
    struct Entry {
        std::filesystem::file_time_type used;
        uintmax_t bytes;
        std::filesystem::path path;
    };
    std::vector<Entry> entries;
    uintmax_t total = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        const uintmax_t bytes = it->file_size(entryError);
        if (entryError) continue;
        total += bytes;
        const std::string name = it->path().filename().string();
        // The kept file and unfinished downloads count towards the total but are not candidates
        // for deletion, so the folder may stay above the cap.
        if (it->path() == keep || name.ends_with(DownloadingPostfix)) continue;
        entries.push_back({it->last_write_time(entryError), bytes, it->path()});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& entry : entries) {
        if (total <= capBytes) break;
        // A file that cannot be removed leaves the total unchanged, and the loop goes on to the
        // next oldest.
        if (std::filesystem::remove(entry.path, error)) total -= entry.bytes;
    }
}

// The hash gives any URL a fixed-length name without slashes or other characters a file name
// cannot hold. The same URL maps to the same path, which is how a later start finds the copy.
std::string FileDownloadTask::GetCacheFilePath(const std::string& url) {
    if (url.empty()) return {};
    return (engine::Application::temporaryCachePath() / foundation::Cipher::EncryptMD5(url)).string();
}

bool FileDownloadTask::IsUrlDowndloading(const std::string& url) { return sUrls().count(url) > 0; }

std::shared_ptr<engine::WebRequest> FileDownloadTask::CreateRequest(const std::string& url,
                                                                    const std::string& postData) {
    std::shared_ptr<engine::WebRequest> request = WebAsyncTask::CreateRequest(url, postData);
    // The body goes to the temporary path, so the save path stays untouched until OnWebDone has
    // seen the outcome.
    auto handler = std::make_unique<engine::DownloadHandlerFile>(TemporaryPath());
    handler->removeFileOnAbort = true;
    request->SetDownloadHandler(std::move(handler));
    return request;
}

engine::Routine FileDownloadTask::OnWebDone(std::shared_ptr<engine::WebRequest>, std::optional<std::string> error) {
    // Taken out before any action runs, so an action that asks IsUrlDowndloading about this URL
    // gets false.
    sUrls().erase(mUrl);
    if (!mCanceled) {
        const std::string temporary = TemporaryPath();
        std::error_code fileError;
        if (std::filesystem::exists(temporary, fileError)) {
            if (error) {
                // A failed download (an error page, a cut-off body) must never become the
                // cached copy: a later start would take it for a complete file.
                std::filesystem::remove(temporary, fileError);
            } else {
                // Replaces an older file at the save path (only reached with overwrite).
                std::filesystem::rename(temporary, mSavePath, fileError);
                if (fileError) {
                    error = "[FileDownloadTask]Cannot move the download to the save path: " + fileError.message();
                    std::filesystem::remove(temporary, fileError);
                } else if (!IsWholeFile(mSavePath)) {
                    // The check runs after the move, so a cut-off picture is removed from the save
                    // path and reported as an error instead of being found by a later start.
                    error = "[FileDownloadTask]The download is not a whole file";
                    std::filesystem::remove(mSavePath, fileError);
                } else {
                    const std::filesystem::path saved(mSavePath);
                    // Only a file saved directly in the cache folder triggers trimming; other save
                    // folders are left alone. The new file is passed as the one to keep.
                    if (saved.parent_path() == engine::Application::temporaryCachePath()) {
                        TrimFolder(saved.parent_path(), kCacheBytes, saved);
                    }
                }
            }
        } else {
            // Nothing was written, so this is a failure even if the request reported none; an
            // earlier error text is kept in front.
            error = error.value_or("") + kFileMissingError;
        }
        if (sDbg) {
            Log::printc("FileDownloadTask.OnWebDone: url=" + mUrl + "\nsavePath=" + mSavePath +
                        "\nerror=" + error.value_or("") +
                        "\nduration=" + fmt::format("{}", engine::Time::realtimeSinceStartup() - mStartTime));
        }
        // On success the error is empty. The false tells the receiver that this task did the
        // download itself; duplicates get true.
        if (mOnFileSavedAction) mOnFileSavedAction(error, false);
        NotifyDuplicates(error);
        // The scheduler keeps this task until the frame ends; a download of the same URL
        // asked for meanwhile joins it as a duplicate and must hear the outcome too.
        co_await engine::NextFrame();
        // The task may have been cancelled while it waited for the frame, so the flag is checked
        // again.
        if (!mCanceled) NotifyDuplicates(error);
        co_return;
    }
    co_await engine::NextFrame();
}

// Walks the chain of duplicates and stops at the first task of another type. It runs twice for one
// download, so mNotified makes sure each duplicate hears the outcome once; those already told are
// skipped rather than ending the walk, because newer ones may follow them.
void FileDownloadTask::NotifyDuplicates(const std::optional<std::string>& error) {
    for (std::shared_ptr<AsyncTask> each = duplicatedTask(); each; each = each->duplicatedTask()) {
        auto* duplicate = dynamic_cast<FileDownloadTask*>(each.get());
        if (!duplicate) break;
        if (duplicate->mNotified) continue;
        duplicate->mNotified = true;
        if (duplicate->mOnFileSavedAction) duplicate->mOnFileSavedAction(error, true);
    }
}

void FileDownloadTask::OnProgressChange(float progress, bool) {
    if (mProgressAction) mProgressAction(progress);
}

void FileDownloadTask::OnCancel(bool isDuplicatedTask) {
    WebAsyncTask::OnCancel(isDuplicatedTask);
    // A cancelled download is no longer under way; whoever waits on IsUrlDowndloading
    // would otherwise wait for the rest of the process.
    sUrls().erase(mUrl);
}

}  // namespace tasks
