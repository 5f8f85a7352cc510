// The cost of one frame of a cross-promotion video advert: a 320 x 180 MPEG-4 picture
// decoded, converted to RGBA and handed to a texture, as the menu's player does at the
// video's rate.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/engine/Texture2D.h"
#include "platform/video/VideoFile.h"
#include "platform/video/VideoWriter.h"

namespace {

void BM_VideoFrameDecode(benchmark::State& state) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lanesweep-bench-video-" + std::to_string(getpid()) + ".mp4");
    video::VideoWriterDef def;
    def.width = 320;
    def.height = 180;
    def.frameRate = 15;
    def.frames = 60;
    def.soundFrequency = 0;
    // Moving bands and a gradient, so every frame has real picture content to decode.
    def.drawFrame = [](int index, std::vector<uint8_t>& rgba) {
        for (int y = 0; y < 180; ++y) {
            for (int x = 0; x < 320; ++x) {
                uint8_t* p = &rgba[4 * (y * 320 + x)];
                p[0] = static_cast<uint8_t>((x + 4 * index) % 256);
                p[1] = static_cast<uint8_t>(((x + y) / 20 + index) % 2 ? 220 : 40);
                p[2] = static_cast<uint8_t>(y);
                p[3] = 255;
            }
        }
    };
    video::WriteMp4(file, def);
    {
        video::VideoFile video(file);
        engine::Texture2D texture(video.width(), video.height(), engine::TextureFormat::RGBA32);
        video::VideoFrame frame;
        std::vector<uint8_t> rows;
        for (auto _ : state) {
            if (!video.ReadFrame(frame)) {
                video.Rewind();
                video.ReadFrame(frame);
            }
            const size_t stride = static_cast<size_t>(frame.width) * 4;
            rows.resize(frame.rgba.size());
            for (int y = 0; y < frame.height; ++y) {
                std::copy_n(&frame.rgba[y * stride], stride, &rows[(frame.height - 1 - y) * stride]);
            }
            texture.LoadRawTextureData(rows);
            texture.Apply(false);
            benchmark::DoNotOptimize(texture.uploadCount());
        }
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_VideoFrameDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
