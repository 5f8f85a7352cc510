/*
 * Saves textures as PNG and JPG and checks the decoded files, or the logged errors when nothing
 * can be saved. A save is a routine that has to be driven by the scheduler, so each one goes
 * through RunToEnd, which steps frames until it has ended.
 */
#include "storage/TextureFileSaver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine/Console.h"
#include "platform/engine/ImageConversion.h"
#include "platform/engine/Texture2D.h"
#include "support/EngineFixture.h"
#include "tasks/AsyncTaskScheduler.h"

using engine::Color32;
using engine::Texture2D;
using engine::TextureFormat;
using storage::TextureFileSaver;

namespace {
// Red and alpha change by column and green by row, so turned rows or columns show up. At 8 x 6 the
// green runs from 200 down to 50, and no channel leaves the byte range.
std::shared_ptr<Texture2D> Sample(int width, int height, TextureFormat format) {
    auto texture = std::make_shared<Texture2D>(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->SetPixel(x, y,
                              Color32{static_cast<uint8_t>(20 * x), static_cast<uint8_t>(200 - 30 * y), 90,
                                      static_cast<uint8_t>(255 - 10 * x)});
        }
    }
    return texture;
}
}  // namespace

class TextureFileSaverTest : public testsupport::EngineTest {
protected:
    // Runs a save routine on the scheduler until it has ended.
    void RunToEnd(engine::Routine routine) {
        bool done = false;
        tasks::AsyncTaskScheduler::StartCoroutineStatic(std::move(routine), [&done] { done = true; });
        // The limit in real time turns a routine that never ends into a failed test, not a hanging
        // one.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done);
    }
};

TEST_F(TextureFileSaverTest, SavedFilesDecodeToTheTexture) {
    auto texture = Sample(8, 6, TextureFormat::RGBA32);
    const auto png = data.path() / "shots" / "a.png";
    RunToEnd(TextureFileSaver::SaveTextureToPNG(texture, png));
    // PNG is lossless, so the pixels must be equal. JPG is not, hence the tolerance of 16 below,
    // still far less than the 150 between the first and last row.
    EXPECT_EQ(engine::ImageConversion::LoadFile(png)->GetPixels(), texture->GetPixels());

    const auto jpg = data.path() / "shots" / "a.jpg";
    RunToEnd(TextureFileSaver::SaveTextureToJPG(texture, jpg));
    auto decoded = engine::ImageConversion::LoadFile(jpg);
    EXPECT_EQ(decoded->format(), TextureFormat::RGB24);
    EXPECT_NEAR(decoded->GetPixel(0, 0).g, texture->GetPixel(0, 0).g, 16) << "rows stay in their order";
    EXPECT_NEAR(decoded->GetPixel(0, 5).g, texture->GetPixel(0, 5).g, 16);
}

TEST_F(TextureFileSaverTest, UnsavableTexturesAreReportedAndWriteNothing) {
    std::vector<std::string> errors;
    const int id = engine::Console::Subscribe([&](const engine::LogMessage& m) {
        if (m.type == engine::LogType::Error) errors.push_back(m.text);
    });
    auto unreadable = Sample(4, 4, TextureFormat::RGB24);
    // The second argument gives up the CPU-side pixels, so there is nothing left to encode.
    unreadable->Apply(false, true);
    RunToEnd(TextureFileSaver::SaveTextureToJPG(unreadable, data.path() / "x.jpg"));
    RunToEnd(TextureFileSaver::SaveTextureToPNG(Sample(2, 2, TextureFormat::RGB24), data.path()));  // a folder
    // The callback refers to the local list, so it is removed before an ASSERT can leave the test
    // early.
    engine::Console::Unsubscribe(id);
    EXPECT_FALSE(std::filesystem::exists(data.path() / "x.jpg"));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("is not readable"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("SaveTextureToPNG: cannot write"), std::string::npos) << errors[1];
}
