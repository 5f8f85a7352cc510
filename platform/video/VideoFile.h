#pragma once
// A video file opened for playing: its frames decoded one at a time into RGBA pixels
// (scaled down to fit a size limit), rewound for a loop, and its sound decoded at once
// into samples for the mixer. Decoding is FFmpeg's; the libraries are loaded by the
// first file opened. A damaged, truncated or hostile file is refused with a clear error,
// never a crash.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace video {

class VideoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, top row first
    double seconds = 0;         // when it shows, from the start of the video
};

class VideoFile {
public:
    // Pictures larger than this (either side) are scaled down to fit.
    static constexpr int kMaxSide = 1024;
    // Files claiming more than this are refused.
    static constexpr int kMaxSourceSide = 8192;
    static constexpr double kMaxSoundSeconds = 120;
    static constexpr int kSoundFrequency = 44100;

    // Opens and checks the file, decodes its sound (if any) and the first frame. Throws
    // VideoError naming the file and what is wrong.
    explicit VideoFile(const std::filesystem::path& path);
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    int width() const;  // of the decoded pictures
    int height() const;
    double frameRate() const;
    // The next frame; false at the end of the file (or when the rest cannot be decoded).
    bool ReadFrame(VideoFrame& frame);
    // Back to the first frame.
    void Rewind();

    // The sound as interleaved samples at kSoundFrequency; empty for a silent video.
    const std::vector<float>& sound() const;
    int soundChannels() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace video
