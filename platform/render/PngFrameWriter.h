#pragma once
// Writes every N-th drawn frame of a run as a PNG file named by its frame number
// ("frame_000120.png"), in a window run and headless alike.
#include <cstdint>
#include <filesystem>
#include <string>

namespace render {

class FrameBuffer;

class PngFrameWriter {
public:
    // Makes the folder; throws std::runtime_error naming it when that fails, or when
    // `every` is below 1.
    PngFrameWriter(std::filesystem::path folder, int every);

    const std::filesystem::path& folder() const { return folder_; }
    int every() const { return every_; }
    bool IsDue(uint64_t frameNumber) const { return frameNumber % static_cast<uint64_t>(every_) == 0; }
    // Throws std::runtime_error naming the file when it cannot be written.
    void Write(const FrameBuffer& frame, uint64_t frameNumber);
    int writtenCount() const { return written_; }

    static std::string FileName(uint64_t frameNumber);
    // One image file; throws std::runtime_error naming it on failure.
    static void WritePng(const FrameBuffer& frame, const std::filesystem::path& path);

private:
    std::filesystem::path folder_;
    int every_;
    int written_ = 0;
};

}  // namespace render
