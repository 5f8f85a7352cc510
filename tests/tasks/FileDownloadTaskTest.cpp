#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/crypto/Md5.h"
#include "platform/engine/Application.h"
#include "support/NetFixture.h"
#include "tasks/AsyncTaskScheduler.h"
#include "tasks/FileDownloadTask.h"

using tasks::FileDownloadTask;

namespace {

// A PNG's signature, a chunk and its end chunk: what the cache checks of a picture.
const std::string kWholePng =
    std::string("\x89PNG\r\n\x1a\n", 8) + "....picture...." + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);

// The arguments of one callback. The error has three states: no value after a completed download,
// an empty string when the file was already there, and a text after a failure.
struct Saved {
    std::optional<std::string> error;
    bool isDuplicatedTask = false;
};

// Binary mode keeps the bytes as they are on disk. A missing file reads as an empty string, so
// comparing with a non-empty text also proves that the file exists.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileDownloadTaskTest : public nettest::NetTest {
protected:
    FileDownloadTaskTest() {
        payload.assign(64 * 1024, 'x');
        for (size_t i = 0; i < payload.size(); i += 7) payload[i] = static_cast<char>('a' + i % 26);
        server.ServeFailures([this] { ++hits; });
        server.server.Get("/file", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.set_content(payload, "application/octet-stream");
        });
        server.server.Get("/moved",
                          [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/file"); });
        server.server.Get("/picture.png", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.set_content(kWholePng, "image/png");
        });
    }

    std::shared_ptr<FileDownloadTask> Make(const std::string& path, std::vector<Saved>& saved,
                                           std::vector<float>* progress = nullptr) {
        FileDownloadTask::ProgressAction onProgress;
        if (progress) onProgress = [progress](float value) { progress->push_back(value); };
        return std::make_shared<FileDownloadTask>(server.Url(path), savePath.string(), onProgress,
                                                  [&saved](std::optional<std::string> error, bool duplicate) {
                                                      saved.push_back({std::move(error), duplicate});
                                                  });
    }

    nettest::LoopbackServer server;
    std::string payload;
    // Atomic because the server's handlers raise it on their own threads while the test reads it.
    std::atomic<int> hits{0};
    std::filesystem::path savePath = data.path() / "downloads" / "file.bin";
    // Must stay declared after savePath: members are initialised in declaration order and this one
    // is built from it.
    std::filesystem::path temporaryPath = savePath.string() + FileDownloadTask::DownloadingPostfix;
};

TEST_F(FileDownloadTaskTest, TwoDownloadsOfOneUrlShareOneRequestAndFillTheSavePath) {
    std::vector<Saved> saved;
    std::vector<float> firstProgress;
    std::vector<float> secondProgress;
    auto first = Make("/file", saved, &firstProgress);
    auto second = Make("/file", saved, &secondProgress);
    // No frame is stepped between the two starts, so the second meets a download of the same URL
    // still in flight.
    first->StartDownload();
    second->StartDownload();
    EXPECT_TRUE(FileDownloadTask::IsUrlDowndloading(server.Url("/file")));
    ASSERT_TRUE(StepUntil([&] { return saved.size() == 2; }));

    EXPECT_EQ(hits, 1);
    EXPECT_EQ(saved[0].error, std::nullopt);
    EXPECT_FALSE(saved[0].isDuplicatedTask);
    EXPECT_EQ(saved[1].error, std::nullopt);
    EXPECT_TRUE(saved[1].isDuplicatedTask);
    EXPECT_EQ(ReadFile(savePath), payload);
    EXPECT_FALSE(std::filesystem::exists(temporaryPath));
    EXPECT_FALSE(FileDownloadTask::IsUrlDowndloading(server.Url("/file")));
    // Gives a last progress report two more frames to arrive before the final value is read.
    StepFrames(2);
    ASSERT_FALSE(firstProgress.empty());
    EXPECT_EQ(firstProgress.back(), 1.0f);
    EXPECT_TRUE(secondProgress.empty()) << "a duplicate gets no progress";
}

TEST_F(FileDownloadTaskTest, ARedirectedDownloadSavesTheFinalBody) {
    std::vector<Saved> saved;
    // The body of /moved is not the payload, so a match below proves that the redirect was
    // followed before saving.
    Make("/moved", saved)->StartDownload();
    ASSERT_TRUE(StepUntil([&] { return !saved.empty(); }));
    EXPECT_EQ(saved[0].error, std::nullopt);
    EXPECT_EQ(ReadFile(savePath), payload);
}

TEST_F(FileDownloadTaskTest, AFileAlreadyThereIsNotFetchedAgain) {
    std::filesystem::create_directories(savePath.parent_path());
    std::ofstream(savePath) << "cached";
    std::vector<Saved> saved;
    // With false a file at the save path is accepted as it is. The callback runs inside
    // StartDownload, before any frame, and flags the result as a duplicate although no other task
    // exists.
    Make("/file", saved)->StartDownload(false);
    ASSERT_EQ(saved.size(), 1u) << "called back at once";
    EXPECT_EQ(saved[0].error, std::string());
    EXPECT_TRUE(saved[0].isDuplicatedTask);
    // A request sent by mistake gets three frames to show up in the count.
    StepFrames(3);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(ReadFile(savePath), "cached");
}

TEST_F(FileDownloadTaskTest, ACachedPictureCutShortIsFetchedAgain) {
    const auto picture = data.path() / "downloads" / "picture.png";
    std::filesystem::create_directories(picture.parent_path());
    for (const std::string& cut : {std::string(), kWholePng.substr(0, kWholePng.size() - 5)}) {
        std::ofstream(picture, std::ios::binary | std::ios::trunc) << cut;
        std::vector<Saved> saved;
        std::make_shared<FileDownloadTask>(server.Url("/picture.png"), picture.string(), nullptr,
                                           [&saved](std::optional<std::string> error, bool duplicate) {
                                               saved.push_back({std::move(error), duplicate});
                                           })
            ->StartDownload(false);
        ASSERT_TRUE(StepUntil([&] { return !saved.empty(); }));
        EXPECT_EQ(saved[0].error, std::nullopt);
        EXPECT_EQ(ReadFile(picture), kWholePng);
        StepFrames(2);
    }
    EXPECT_EQ(hits, 2);
}

TEST_F(FileDownloadTaskTest, TheCacheKeepsToItsSizeLeastRecentlyUsedFirst) {
    const auto folder = data.path() / "cache";
    std::filesystem::create_directories(folder);
    const auto now = std::filesystem::file_time_type::clock::now();
    int age = 4;
    for (const char* name : {"old", "middle", "new", "part.downloading"}) {
        std::ofstream(folder / name) << std::string(10, 'b');
        std::filesystem::last_write_time(folder / name, now - std::chrono::hours(age--));
    }
    FileDownloadTask::MarkUsed((folder / "old").string());
    FileDownloadTask::TrimFolder(folder, 35, folder / "new");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"new", "old", "part.downloading"}));
    FileDownloadTask::TrimFolder(folder, 0, folder / "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2)
        << "the kept file and the download stay";
}

TEST_F(FileDownloadTaskTest, AFailedDownloadNeverReplacesTheCachedCopy) {
    struct Case {
        std::string path;
        int timeout;
        std::string error;  // empty: any error
    };
    const Case cases[] = {
        {"/missing", 0, "HTTP/1.1 404 Not Found"},
        {"/stall", 1, "Request timeout"},
        {"/cut", 0, ""},
    };
    for (const Case& each : cases) {
        std::filesystem::create_directories(savePath.parent_path());
        // Written again for each case, so damage done by one failure cannot pass into the next.
        std::ofstream(savePath) << "good copy";
        std::vector<Saved> saved;
        auto task = Make(each.path, saved);
        task->timeout = each.timeout;
        // True asks for a fetch even though the save path holds a file; with false the existing
        // copy would answer and no failure would occur.
        task->StartDownload(true);
        ASSERT_TRUE(StepUntil([&] { return !saved.empty(); })) << each.path;
        ASSERT_TRUE(saved[0].error.has_value()) << each.path;
        if (each.error.empty()) {
            EXPECT_NE(*saved[0].error, "") << each.path;
        } else {
            EXPECT_EQ(*saved[0].error, each.error) << each.path;
        }
        EXPECT_EQ(ReadFile(savePath), "good copy") << each.path;
        EXPECT_FALSE(std::filesystem::exists(temporaryPath)) << each.path;
        EXPECT_FALSE(FileDownloadTask::IsUrlDowndloading(server.Url(each.path))) << each.path;
        // Lets the finished task leave the scheduler while `saved`, which its callback refers to,
        // is still alive.
        StepFrames(2);
    }
}

TEST_F(FileDownloadTaskTest, ADownloadAskedForAsTheFirstEndsStillHearsTheOutcome) {
    // The first task has told its caller but stays with the scheduler until the frame
    // ends; a second download of the URL asked for then joins it as a duplicate.
    std::vector<Saved> saved;
    auto first = Make("/missing", saved);
    auto second = Make("/missing", saved);
    first->StartDownload();
    // Stops at the first answer, the short span in which the URL has left the downloading set but
    // the scheduler still holds the task.
    ASSERT_TRUE(StepUntil([&] { return !saved.empty(); }));
    ASSERT_FALSE(FileDownloadTask::IsUrlDowndloading(server.Url("/missing")));
    second->StartDownload();
    StepFrames(2);
    ASSERT_EQ(saved.size(), 2u) << "the late duplicate was never told";
    EXPECT_TRUE(saved[1].isDuplicatedTask);
    EXPECT_EQ(saved[1].error, saved[0].error);
    EXPECT_EQ(hits, 1);
}

TEST_F(FileDownloadTaskTest, ACancelledDownloadLeavesTheUrlSetAndRemovesItsPartialFile) {
    std::vector<Saved> saved;
    auto task = Make("/stall", saved);
    task->StartDownload();
    // Cancelling must hit a transfer under way, so the test waits for the request to reach the
    // server and then for the partial file to exist.
    ASSERT_TRUE(StepUntil([&] { return hits == 1; }));
    StepFrames(2);
    ASSERT_TRUE(FileDownloadTask::IsUrlDowndloading(server.Url("/stall")));
    ASSERT_TRUE(std::filesystem::exists(temporaryPath));

    // The scheduler knows the task by its URL. The set and the partial file are checked with no
    // frame between, so the clean-up has to happen within this call.
    tasks::AsyncTaskScheduler::CancelTask(server.Url("/stall"));
    EXPECT_FALSE(FileDownloadTask::IsUrlDowndloading(server.Url("/stall")));
    EXPECT_FALSE(std::filesystem::exists(temporaryPath));
    StepFrames(5);
    EXPECT_TRUE(saved.empty()) << "a cancelled download does not call back";
    EXPECT_FALSE(std::filesystem::exists(savePath));
}

TEST_F(FileDownloadTaskTest, CacheFilesAreNamedByTheUrlsDigest) {
    const std::string url = "http://127.0.0.1/some/image.png?v=2";
    // The name is the digest of the whole URL, query included: 32 characters with no extension, so
    // the ".png" is not kept.
    EXPECT_EQ(FileDownloadTask::GetCacheFilePath(url),
              (engine::Application::temporaryCachePath() / crypto::Md5::HexHash(url)).string());
    EXPECT_EQ(std::filesystem::path(FileDownloadTask::GetCacheFilePath(url)).filename().string().size(), 32u);
    EXPECT_EQ(FileDownloadTask::GetCacheFilePath(""), "");

    try {
        // The failure line is reached only if the constructor does not throw. The expected message
        // ends in a space because the empty URL is appended to it.
        FileDownloadTask("", "x");
        ADD_FAILURE() << "an empty URL is refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "FileDownloadTask: Invalid url: ");
    }
    try {
        FileDownloadTask(url, "");
        ADD_FAILURE() << "an empty save path is refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), "FileDownloadTask: Invalid save path for url: " + url);
    }
}

}  // namespace
