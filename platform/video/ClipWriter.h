#pragma once
// Writes a video clip frame by frame as a run plays: pictures (RGB rows) and stereo
// sound, encoded with FFmpeg's libraries. The file name's extension picks the format:
// ".webm" is VP9 pictures with Opus sound, which every browser plays; ".mp4" is H.264
// with AAC sound, when the FFmpeg build has an H.264 encoder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace video {

struct ClipWriterDef {
    int width = 270;  // rounded down to even numbers for the pictures
    int height = 480;
    int frameRate = 30;
    bool sound = true;
};

class ClipWriter {
public:
    // Sound comes at this rate, interleaved left and right.
    static constexpr int kSoundFrequency = 48000;

    // Opens the file; throws VideoError naming it when the format, an encoder or the
    // file cannot be had.
    ClipWriter(const std::filesystem::path& path, const ClipWriterDef& def);
    ~ClipWriter();
    ClipWriter(const ClipWriter&) = delete;
    ClipWriter& operator=(const ClipWriter&) = delete;

    // One picture: `rgb` holds `height` rows of `width` pixels, three bytes each, top
    // row first, at the size given at the start (scaled to the clip's even size).
    void AddFrame(const std::vector<uint8_t>& rgb);
    // Sound to go with the pictures, -1 to 1, left and right interleaved.
    void AddSound(const float* stereo, int frames);
    // Writes what the encoders still hold and the file's end; throws VideoError.
    void Finish();

    int framesWritten() const;

private:
    struct Output;
    std::unique_ptr<Output> out_;
};

}  // namespace video
