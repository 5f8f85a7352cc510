// `lanesweep video`: a recorded run, or a part of it, as a clip with its sound; read back
// with the game's own video reader.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/LaunchOptions.h"
#include "app/VideoCommand.h"
#include "platform/video/VideoFile.h"
#include "support/EngineFixture.h"
#include "support/ProgramRun.h"

namespace {

using testsupport::GameBinary;
using testsupport::RunCommandLine;

TEST(VideoCommandTest, ARecordedRunBecomesAClipOfItsPartWithSoundInBothFormats) {
    testsupport::TempFolder folder;
    const std::filesystem::path recording = folder.path() / "run.rec";
    // Both clips are made from this one recording, so a failure here ends the test before the
    // loop. Its eight seconds leave material on either side of the part from 2 to 6.
    const auto recorded =
        RunCommandLine(GameBinary() + " --headless --autoplay --seconds 8 --record '" + recording.string() +
                       "' --data-dir '" + (folder.path() / "data").string() + "' --report json 2>&1");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.text;
    for (const char* name : {"clip.webm", "clip.mp4"}) {
        const std::filesystem::path clip = folder.path() / name;
        const std::filesystem::path poster = folder.path() / (std::string(name) + ".png");
        const auto made =
            RunCommandLine(GameBinary() + " video --replay '" + recording.string() + "' --out '" + clip.string() +
                           "' --from 2 --to 6 --size 180x320 --fps 15 --poster '" + poster.string() + "' 2>&1");
        ASSERT_EQ(made.exitCode, 0) << made.text;
        EXPECT_NE(made.text.find("100%"), std::string::npos) << made.text;  // the progress bar's end
        EXPECT_EQ(made.text.find("-0"), std::string::npos) << made.text;    // its start is 0%, not "-0%"
        // A missing poster makes file_size throw, and the size limit rules out an empty or stub
        // image.
        EXPECT_TRUE(std::filesystem::file_size(poster) > 1000) << name;

        video::VideoFile read(clip);
        EXPECT_EQ(read.width(), 180) << name;
        EXPECT_EQ(read.height(), 320) << name;
        int frames = 0;
        video::VideoFrame frame, first;
        // Set once a frame differs from the first; a clip that repeats one still picture would
        // have the right frame count but fail here.
        bool moved = false;
        while (read.ReadFrame(frame)) {
            if (frames++ == 0) first = frame;
            moved = moved || frame.rgba != first.rgba;
        }
        // Four seconds at 15 frames a second are 60 frames, with two either way allowed at the
        // ends of the part.
        EXPECT_NEAR(frames, 4 * 15, 2) << name;
        EXPECT_TRUE(moved) << name;
        // The engine's music plays under the run.
        double loudness = 0;
        // The peak is taken over absolute values, since samples swing to both sides of zero;
        // silence would leave it at 0.
        for (float sample : read.sound()) loudness = std::max(loudness, std::fabs(static_cast<double>(sample)));
        EXPECT_GT(loudness, 0.01) << name;
    }
}

TEST(VideoCommandTest, RefusesWhatItCannotMake) {
    // Each row has one fault: no recording, no output, an unsupported file ending, an end before
    // the start, no frames per second, a size of 10x10, or a negative start.
    const std::vector<std::vector<std::string>> bad = {
        {"--out", "c.webm"},
        {"--replay", "r.rec"},
        {"--replay", "r.rec", "--out", "c.avi"},
        {"--replay", "r.rec", "--out", "c.webm", "--from", "5", "--to", "4"},
        {"--replay", "r.rec", "--out", "c.webm", "--fps", "0"},
        {"--replay", "r.rec", "--out", "c.webm", "--size", "10x10"},
        {"--replay", "r.rec", "--out", "c.webm", "--from", "-1"},
    };
    for (const auto& args : bad) {
        EXPECT_THROW(app::ParseVideoOptions(args), app::OptionError) << ::testing::PrintToString(args);
    }
    // These options are well formed, so the missing recording comes to light when the command
    // runs. It must name the file and leave no output behind.
    testsupport::TempFolder folder;
    const auto missing = RunCommandLine(GameBinary() + " video --replay '" + (folder.path() / "none.rec").string() +
                                        "' --out '" + (folder.path() / "c.webm").string() + "' 2>&1");
    EXPECT_EQ(missing.exitCode, 2) << missing.text;
    EXPECT_NE(missing.text.find("none.rec"), std::string::npos) << missing.text;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "c.webm"));
}

}  // namespace
