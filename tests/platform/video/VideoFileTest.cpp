// Video files written and read back through FFmpeg: frames, their times, the loop, the
// sound, and files that are damaged or cut short.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/video/VideoFile.h"
#include "platform/video/VideoWriter.h"
#include "support/EngineFixture.h"

namespace {

using video::VideoFile;
using video::VideoFrame;

// Frame i is a flat grey of level 40 + 6 i, so a decoded frame tells which it is.
video::VideoWriterDef GreyRamp(int frames) {
    video::VideoWriterDef def;
    def.width = 160;
    def.height = 96;
    def.frameRate = 10;
    def.frames = frames;
    def.drawFrame = [](int index, std::vector<uint8_t>& rgba) {
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = static_cast<uint8_t>(40 + 6 * index);
            rgba[i + 3] = 255;
        }
    };
    def.sample = [](double seconds) { return 0.5f * static_cast<float>(std::sin(2 * M_PI * 440 * seconds)); };
    return def;
}

int Grey(const VideoFrame& frame) { return frame.rgba[4 * (frame.width * frame.height / 2 + frame.width / 2)]; }

TEST(VideoFileTest, FramesComeInOrderAtTheirTimesAndTheVideoLoops) {
    testsupport::TempFolder folder;
    const auto file = folder.path() / "ramp.mp4";
    video::WriteMp4(file, GreyRamp(20));

    VideoFile video(file);
    EXPECT_EQ(video.width(), 160);
    EXPECT_EQ(video.height(), 96);
    EXPECT_NEAR(video.frameRate(), 10, 0.01);
    VideoFrame frame;
    int count = 0;
    while (video.ReadFrame(frame)) {
        EXPECT_NEAR(frame.seconds, count * 0.1, 1e-6);
        EXPECT_NEAR(Grey(frame), 40 + 6 * count, 4) << "frame " << count;
        ++count;
    }
    // The MPEG-4 decoder may keep the last picture of a file to itself.
    EXPECT_GE(count, 19);
    EXPECT_LE(count, 20);
    video.Rewind();
    ASSERT_TRUE(video.ReadFrame(frame));
    EXPECT_NEAR(Grey(frame), 40, 4);
    EXPECT_NEAR(frame.seconds, 0, 1e-6);

    // Two seconds of sound, converted for the mixer.
    EXPECT_EQ(video.soundChannels(), 1);
    EXPECT_NEAR(static_cast<double>(video.sound().size()) / VideoFile::kSoundFrequency, 2.0, 0.1);
    float peak = 0;
    for (float s : video.sound()) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.5, 0.1);
}

TEST(VideoFileTest, DamagedFilesAreRefusedOrEndEarlyWithoutACrash) {
    testsupport::TempFolder folder;
    const auto good = folder.path() / "good.mp4";
    video::WriteMp4(good, GreyRamp(20));
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});

    const auto garbage = folder.path() / "garbage.mp4";
    std::ofstream(garbage, std::ios::binary) << std::string(4000, 'x');
    EXPECT_THROW(VideoFile{garbage}, video::VideoError);
    EXPECT_THROW(VideoFile{folder.path() / "missing.mp4"}, video::VideoError);

    // Cut at several points: refused at open, or plays fewer frames to its end.
    for (size_t keep : {bytes.size() / 8, bytes.size() / 2, bytes.size() - 100}) {
        const auto cut = folder.path() / ("cut" + std::to_string(keep) + ".mp4");
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, keep);
        try {
            VideoFile video(cut);
            VideoFrame frame;
            int count = 0;
            while (video.ReadFrame(frame) && count < 100) ++count;
            EXPECT_LE(count, 20) << keep;
        } catch (const video::VideoError& error) {
            EXPECT_NE(std::string(error.what()).find(cut.string()), std::string::npos);
        }
    }
}

}  // namespace
