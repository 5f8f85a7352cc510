// PNG frames of a run, headless and in a (dummy-driver) window, and what a headless run
// leaves alone.
#include <SDL2/SDL.h>

#include <cstdio>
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

// A decoded picture as tightly packed rows of three bytes a pixel, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // Does no range check, so x and y must lie inside the picture. At width 270, pixel (5, 5)
    // starts at byte (5 * 270 + 5) * 3 = 4065. Alpha is filled in as 255 so that the result can be
    // compared with a frame's pixel.
    engine::Color32 At(int x, int y) const {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2], 255};
    }
};

// A file that can't be opened gives a picture of size 0 x 0, which the callers' size checks then
// report.
Image ReadPng(const fs::path& path) {
    Image image;
    int channels = 0;
    uint8_t* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (!data) return image;
    // The pixels are copied because stb_image owns its buffer and must free it itself.
    image.rgb.assign(data, data + static_cast<size_t>(image.width) * image.height * 3);
    stbi_image_free(data);
    return image;
}

struct Output {
    int exitCode = 0;
    std::string text;
};

// Runs the built program in a shell and collects what it prints. Standard error is dropped so that
// the text holds the report alone. The arguments are pasted in unquoted, so a path in them must
// contain no spaces.
Output RunGame(const std::string& environment, const std::string& arguments) {
    const std::string command = environment + " " + LANESWEEP_BIN_DIR + "/lanesweep " + arguments + " 2>/dev/null";
    Output output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.text.append(buffer, read);
    // Waits for the program to end and returns an encoded status, which the next line unpacks: the
    // exit code after a normal end, or -1 if a signal killed it.
    const int status = pclose(pipe);
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

class FrameFilesTest : public rendertest::RenderTest {};

TEST_F(FrameFilesTest, AFrameFileHoldsExactlyTheDrawnPixels) {
    MakeCamera();
    MakeShape("red", {0, 0, 0}, {3, 3, 3}, rendertest::kRed);
    const render::FrameBuffer& frame = Draw(270, 480);
    render::PngFrameWriter writer(data.path() / "frames", 5);
    EXPECT_FALSE(writer.IsDue(4));
    EXPECT_TRUE(writer.IsDue(10));
    // Writes under the number given. The file is read back right after this call, so it must be
    // complete when the call returns.
    writer.Write(frame, 10);
    EXPECT_EQ(writer.writtenCount(), 1);

    const Image image = ReadPng(data.path() / "frames" / "frame_000010.png");
    ASSERT_EQ(image.width, 270);
    ASSERT_EQ(image.height, 480);
    // The middle, a point near the top left and the very last pixel: a wrong row length or flipped
    // rows would show up in a comparison of these.
    for (auto [x, y] : {std::pair{135, 240}, std::pair{5, 5}, std::pair{269, 479}}) {
        EXPECT_EQ(image.At(x, y), frame.PixelAt(x, y)) << x << "," << y;
    }
    EXPECT_TRUE(Reddish(image.At(135, 240)));
}

TEST_F(FrameFilesTest, AFolderThatCannotBeMadeIsNamed) {
    // An ordinary file now stands where the writer needs a folder, so creating a folder below it
    // has to fail.
    std::ofstream(data.path() / "file") << "x";
    try {
        render::PngFrameWriter writer(data.path() / "file" / "frames", 1);
        ADD_FAILURE() << "made a folder inside a file";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("file/frames"), std::string::npos) << error.what();
    }
}

TEST_F(FrameFilesTest, HeadlessAndWindowRunsWriteEveryNthFrameByNumber) {
    struct Case {
        const char* what;
        const char* mode;
    };
    for (const Case& c : {Case{"headless", "--headless"}, Case{"window", ""}}) {
        SCOPED_TRACE(c.what);
        const fs::path frames = data.path() / c.what;
        // Both runs get the dummy drivers and share one data folder, but each writes its pictures
        // to a folder of its own.
        const Output run = RunGame("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                                   std::string(c.mode) + " --frames 30 --png-every 10 --size 300x500 --report json" +
                                       " --png-dir " + frames.string() + " --data-dir " + (data.path() / "data").string());
        // Stops here on failure, printing the output, because parsing text that is not JSON would
        // throw.
        ASSERT_EQ(run.exitCode, 0) << run.text;
        const auto report = nlohmann::json::parse(run.text);
        EXPECT_EQ(report["frames"], 30);
        EXPECT_EQ(report["png_frames"], 3);
        for (const char* name : {"frame_000010.png", "frame_000020.png", "frame_000030.png"}) {
            const Image image = ReadPng(frames / name);
            EXPECT_EQ(image.width, 300) << name;
            EXPECT_EQ(image.height, 500) << name;
        }
        // Counts all entries in the folder, so a picture written for a frame that was not due is
        // noticed as well.
        EXPECT_EQ(std::distance(fs::directory_iterator(frames), fs::directory_iterator()), 3);
        // A window run keeps game time to the real clock; headless runs as fast as it can.
        if (std::string(c.what) == "window") {
            // The 29 intervals between 30 frames take about 0.483 s at 60 a second; 0.45 leaves
            // some slack.
            EXPECT_GE(report["wall_seconds"].get<double>(), 0.45);
        }
    }
}

TEST_F(FrameFilesTest, HeadlessRunOpensNoWindowAndNoSoundDeviceEvenWhenDrawing) {
    std::ostringstream out;
    const app::LaunchOptions options =
        app::ParseLaunchOptions({"--headless", "--frames", "5", "--report", "json", "--png-dir",
                                 (data.path() / "frames").string(), "--data-dir", (data.path() / "run").string()});
    // Run inside the test process and not through RunGame, because SDL_WasInit can tell only about
    // the process that calls it.
    EXPECT_EQ(app::GameRun(options).Run(out), 0);
    // SDL_WasInit returns those of the requested subsystems that are running, so 0 means that none
    // was started.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(nlohmann::json::parse(out.str())["frames"], 5);
    EXPECT_EQ(nlohmann::json::parse(out.str())["png_frames"], 0);  // the default is one a second
}

}  // namespace
