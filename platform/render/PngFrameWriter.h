#pragma once
// Writes every N-th drawn frame of a run as a PNG file named by its frame number
// ("frame_000120.png"), in a window run and headless alike. Write() copies the pixels
// and returns; one writer thread encodes and writes the frames in the order given, so
// the game loop never waits on the encoder or the disk (unless kMaxWaiting frames are
// already waiting). A frame that cannot be written whole is not counted, leaves no
// file, and gives one error line.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace render {

class FrameBuffer;

class PngFrameWriter {
public:
    static constexpr size_t kMaxWaiting = 4;

    // Makes the folder; throws std::runtime_error naming it when that fails, or when
    // `every` is below 1.
    PngFrameWriter(std::filesystem::path folder, int every);
    // Finishes the frames still waiting.
    ~PngFrameWriter();
    PngFrameWriter(const PngFrameWriter&) = delete;
    PngFrameWriter& operator=(const PngFrameWriter&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    int every() const { return every_; }
    bool IsDue(uint64_t frameNumber) const { return frameNumber % static_cast<uint64_t>(every_) == 0; }
    // Queues the frame as it is now for writing.
    void Write(const FrameBuffer& frame, uint64_t frameNumber);
    // The same for pixels as the GPU reads them back (RGBA, bottom row first); the
    // writer's thread turns them into image rows.
    void WriteBottomUpRgba(std::vector<uint8_t> rgba, int width, int height, uint64_t frameNumber);
    // Waits until every queued frame is written or has failed.
    void Finish();
    // Frames written whole so far, and those that failed.
    int writtenCount() const;
    int failedCount() const;
    // One line per failed frame since the last call, naming the file and the reason.
    std::vector<std::string> TakeErrors();

    static std::string FileName(uint64_t frameNumber);
    // One image file, on the calling thread; throws std::runtime_error naming it on failure.
    static void WritePng(const FrameBuffer& frame, const std::filesystem::path& path);

private:
    struct Job {
        std::vector<uint8_t> rgb;
        int width = 0;
        int height = 0;
        uint64_t frameNumber = 0;
        bool bottomUpRgba = false;  // rgb holds RGBA rows bottom first until the writer turns them
    };
    void WriteJobs();

    std::filesystem::path folder_;
    int every_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;  // a job queued or done, or the end asked for
    std::deque<Job> waiting_;
    bool busy_ = false;  // the writer holds a job taken off the queue
    bool ending_ = false;
    int written_ = 0;
    int failed_ = 0;
    std::vector<std::string> errors_;
    std::thread writer_;  // last: starts once everything above is ready
};

}  // namespace render
