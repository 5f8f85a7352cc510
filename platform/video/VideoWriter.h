#pragma once
// Writes a short MP4 file (MPEG-4 part 2 pictures, AAC sound) from RGBA frames and mono
// samples, with FFmpeg's own encoders. The host simulator makes its advert videos with
// it, and tests make the videos they play.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace video {

struct VideoWriterDef {
    int width = 320;   // even
    int height = 180;  // even
    int frameRate = 15;
    int frames = 30;
    int soundFrequency = 22050;  // 0: no sound track
    // Fills frame `index` (width * height * 4 RGBA bytes, top row first).
    std::function<void(int index, std::vector<uint8_t>& rgba)> drawFrame;
    // The sound's sample at a time in seconds, -1 to 1.
    std::function<float(double seconds)> sample;
};

// Throws VideoError naming the file when it cannot be written.
void WriteMp4(const std::filesystem::path& path, const VideoWriterDef& def);

}  // namespace video
