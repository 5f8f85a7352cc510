// Feeds arbitrary bytes to the video reader as a file: it must refuse them or play
// them, never crash, however damaged the container or the pictures are.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/video/VideoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/lanesweep-video-fuzz-" + std::to_string(getpid()) + ".mp4";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    try {
        video::VideoFile video(path);
        video::VideoFrame frame;
        for (int i = 0; i < 50 && video.ReadFrame(frame); ++i) {}
        video.Rewind();
        video.ReadFrame(frame);
    } catch (const video::VideoError&) {}
    std::remove(path.c_str());
    return 0;
}
