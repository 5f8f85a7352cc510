// PNG frames of a drawn scene and of a headless run, and what a headless run leaves
// alone.
#include <SDL2/SDL.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RenderFixture.h"
#include "app/GameRun.h"
#include "app/LaunchOptions.h"
#include "platform/render/PngFrameWriter.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

namespace fs = std::filesystem;

// Pixels lie row by row, three bytes each and without padding: in an image 270 wide, (2, 1) starts
// at byte (270 + 2) * 3 = 816. At sets alpha to 255 because the files are read without it, and x
// and y must be inside the image.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    engine::Color32 At(int x, int y) const {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2], 255};
    }
};

// Asks the decoder for three channels whatever the file holds, copies the pixels and frees the
// decoder's buffer. A missing file gives an empty image of size 0 x 0, so the callers' size checks
// fail instead of the read.
Image ReadPng(const fs::path& path) {
    Image image;
    int channels = 0;
    uint8_t* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (!data) return image;
    image.rgb.assign(data, data + static_cast<size_t>(image.width) * image.height * 3);
    stbi_image_free(data);
    return image;
}

class FrameFilesTest : public rendertest::RenderTest {};

TEST_F(FrameFilesTest, AFrameFileHoldsExactlyTheDrawnPixels) {
    MakeCamera();
    MakeShape("red", {0, 0, 0}, {3, 3, 3}, rendertest::kRed);
    const render::FrameBuffer& frame = Draw(270, 480);
    render::PngFrameWriter writer(data.path() / "frames", 5);
    EXPECT_FALSE(writer.IsDue(4));
    EXPECT_TRUE(writer.IsDue(10));
    writer.Write(frame, 10);
    // The count and the file are looked at only after Finish.
    writer.Finish();
    EXPECT_EQ(writer.writtenCount(), 1);

    const Image image = ReadPng(data.path() / "frames" / "frame_000010.png");
    ASSERT_EQ(image.width, 270);
    ASSERT_EQ(image.height, 480);
    int differing = 0;
    for (int y = 0; y < image.height; ++y) {
        // Adds one for each pixel that differs, so a mismatch shows up as one number instead of up
        // to 129600 failures.
        for (int x = 0; x < image.width; ++x) differing += image.At(x, y) != frame.PixelAt(x, y);
    }
    EXPECT_EQ(differing, 0);
    // Two blank images would also be equal; the red centre proves that the shape was drawn.
    EXPECT_TRUE(Reddish(image.At(135, 240)));
}

TEST_F(FrameFilesTest, AFolderThatCannotBeMadeIsNamed) {
    // The temporary stream closes at the end of this statement, which leaves a regular file where
    // the writer will need a folder.
    std::ofstream(data.path() / "file") << "x";
    try {
        render::PngFrameWriter writer(data.path() / "file" / "frames", 1);
        // Reached only when the constructor did not throw.
        ADD_FAILURE() << "made a folder inside a file";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("file/frames"), std::string::npos) << error.what();
    }
}

TEST_F(FrameFilesTest, HeadlessRunWritesEveryNthFrameByNumberAndOpensNoDevice) {
    const fs::path frames = data.path() / "frames";
    // A window test run earlier in this process keeps SDL's video open (its GL library
    // stays loaded to the end); this run must open nothing more.
    const uint32_t openBefore = SDL_WasInit(SDL_INIT_AUDIO | SDL_INIT_VIDEO);
    std::ostringstream out;
    const app::LaunchOptions options =
        app::ParseLaunchOptions({"--headless", "--frames", "30", "--png-every", "10", "--size", "300x500", "--report",
                                 "json", "--png-dir", frames.string(), "--data-dir", (data.path() / "run").string()});
    ASSERT_EQ(app::GameRun(options).Run(out), 0);
    const auto report = nlohmann::json::parse(out.str());
    EXPECT_EQ(report["frames"], 30);
    // Frames 10, 20 and 30 are due, the last frame included, so numbering starts at one and 30 /
    // 10 = 3 files are written.
    EXPECT_EQ(report["png_frames"], 3);
    for (const char* name : {"frame_000010.png", "frame_000020.png", "frame_000030.png"}) {
        const Image image = ReadPng(frames / name);
        EXPECT_EQ(image.width, 300) << name;
        EXPECT_EQ(image.height, 500) << name;
    }
    // Counts every entry in the folder, so a file under an unexpected name is noticed too. The
    // run's own data goes to a separate folder beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(frames), fs::directory_iterator()), 3);
    // Drawing frames needs neither a window nor a sound device.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO | SDL_INIT_VIDEO), openBefore);
}

TEST_F(FrameFilesTest, AFrameThatCannotBeWrittenWholeIsAnErrorLeavesNoFileAndFailsTheRun) {
    // The disk is full for one frame: its file leads to a device that takes no bytes.
    const fs::path frames = data.path() / "frames";
    // The folder is made before the run so that the link can already stand under the name of frame
    // 20.
    fs::create_directories(frames);
    std::error_code linked;
    // Writing to /dev/full fails with "No space left on device". The error_code form reports a
    // failed link as a value, and the test is then skipped.
    fs::create_symlink("/dev/full", frames / "frame_000020.png", linked);
    if (linked) GTEST_SKIP() << "no /dev/full to stand for a full disk: " << linked.message();
    std::ostringstream out;
    const app::LaunchOptions options =
        app::ParseLaunchOptions({"--headless", "--frames", "30", "--png-every", "10", "--size", "120x200", "--report",
                                 "json", "--png-dir", frames.string(), "--data-dir", (data.path() / "run").string()});
    // Capturing ends before the checks, so their own messages are not swallowed.
    testing::internal::CaptureStderr();
    const int exitCode = app::GameRun(options).Run(out);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, app::GameRun::kFailedFramesExit);
    EXPECT_NE(errors.find("cannot write the PNG file " + (frames / "frame_000020.png").string() +
                          ": No space left on device\n"),
              std::string::npos)
        << errors;
    const auto report = nlohmann::json::parse(out.str());
    // Frames 10 and 30 still count: one failed frame changes the exit code but does not stop the
    // run.
    EXPECT_EQ(report["png_frames"], 2);
    EXPECT_EQ(report["png_frames_failed"], 1);
    // symlink_status looks at the link itself. A plain exists would follow it to the device and
    // could not tell whether the link was removed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(frames / "frame_000020.png")));
    for (const char* name : {"frame_000010.png", "frame_000030.png"})
        EXPECT_EQ(ReadPng(frames / name).width, 120) << name;
}

}  // namespace
