/*
 * Writes small PNG files into the fixture's data folder, runs texture load tasks on them and
 * checks what reaches the callback. A result travels from StartLoad, through the stepping done by
 * StepUntil, into a local vector that the callback fills, so a test reads that vector after the
 * wait has succeeded. The cases cover sharing of one file's texture, row order, readability,
 * forced opacity, failed loads, and how a key and a path are taken.
 */
#include <fstream>

#include "NetFixture.h"
#include "tasks/TextureLoadTask.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

using tasks::LoadedTexture;
using tasks::TextureLoadTask;

namespace {

struct Loaded {
    std::shared_ptr<const LoadedTexture> texture;
    bool isDuplicatedTask = false;
};

class TextureLoadTaskTest : public nettest::NetTest {
protected:
    TextureLoadTaskTest() {
        // Two pixels: opaque red, half-transparent blue.
        const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 128};
        stbi_write_png(png.c_str(), 2, 1, 4, pixels, 2 * 4);
    }

    // The callback keeps a reference to the caller's vector, so that vector has to outlive the
    // load. Tests therefore wait for the result before the vector goes out of scope.
    std::shared_ptr<TextureLoadTask> Make(const std::string& path, std::vector<Loaded>& loaded, bool forceOpaque = false) {
        return std::make_shared<TextureLoadTask>(
            "icon", path, true, forceOpaque, false,
            [&loaded](std::shared_ptr<const LoadedTexture> texture, bool duplicate) {
                loaded.push_back({std::move(texture), duplicate});
            });
    }

    // Being a default member initialiser, this runs before the constructor body, which already
    // needs the path to write the image.
    std::string png = (data.path() / "icon.png").string();
};

TEST_F(TextureLoadTaskTest, TwoLoadsOfOneFileShareOneTexture) {
    std::vector<Loaded> loaded;
    auto first = Make(png, loaded);
    EXPECT_EQ(first->url(), "file://" + png);
    first->StartLoad();
    // Starting the second load before any stepping makes both requests overlap. The test drops its
    // pointer to this task at once, so the callback must not depend on the caller holding it.
    Make(png, loaded)->StartLoad();
    ASSERT_TRUE(StepUntil([&] { return loaded.size() == 2; }));

    ASSERT_NE(loaded[0].texture, nullptr);
    EXPECT_FALSE(loaded[0].isDuplicatedTask);
    EXPECT_TRUE(loaded[1].isDuplicatedTask);
    // This compares the pointers, so two equal but separate copies would fail.
    EXPECT_EQ(loaded[0].texture, loaded[1].texture);
    const LoadedTexture& loadedTexture = *loaded[0].texture;
    EXPECT_EQ(loadedTexture.key, "icon");
    ASSERT_NE(loadedTexture.texture, nullptr);
    const engine::Texture2D& texture = *loadedTexture.texture;
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 1);
    EXPECT_TRUE(texture.isReadable()) << "compressed loads stay readable";
    EXPECT_EQ(texture.uploadedData(), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
}

TEST_F(TextureLoadTaskTest, RowsAreBottomFirstAndReadabilityFollowsTheOptions) {
    // Two rows: red on top, green below.
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    const std::string tall = (data.path() / "tall.png").string();
    stbi_write_png(tall.c_str(), 1, 2, 4, pixels, 4);
    std::vector<Loaded> loaded;
    std::make_shared<TextureLoadTask>("tall", tall, false, false, false,
                                      [&loaded](std::shared_ptr<const LoadedTexture> texture, bool duplicate) {
                                          loaded.push_back({std::move(texture), duplicate});
                                      })
        ->StartLoad();
    ASSERT_TRUE(StepUntil([&] { return !loaded.empty(); }));
    ASSERT_NE(loaded[0].texture, nullptr);
    const engine::Texture2D& texture = *loaded[0].texture->texture;
    EXPECT_FALSE(texture.isReadable()) << "neither compressed nor asked to stay readable";
    // The file holds red then green, and the upload holds green then red: the bottom row comes
    // first.
    EXPECT_EQ(texture.uploadedData(), (std::vector<uint8_t>{0, 255, 0, 255, 255, 0, 0, 255}));
}

TEST_F(TextureLoadTaskTest, ForceOpaqueDropsTheAlpha) {
    std::vector<Loaded> loaded;
    Make(png, loaded, true)->StartLoad();
    ASSERT_TRUE(StepUntil([&] { return !loaded.empty(); }));
    ASSERT_NE(loaded[0].texture, nullptr);
    // Pixel (1, 0) is the blue one, written with alpha 128, so 255 here can come only from the
    // forced opacity.
    EXPECT_EQ(loaded[0].texture->texture->GetPixel(1, 0).a, 255);
}

TEST_F(TextureLoadTaskTest, AFailedLoadCallsBackWithNoTexture) {
    const std::string notAnImage = (data.path() / "note.png").string();
    std::ofstream(notAnImage) << "plain text";
    // One path has no file behind it and the other has a file that does not decode. Both must
    // still call back, or the wait would never see a result.
    for (const std::string& path : {(data.path() / "absent.png").string(), notAnImage}) {
        std::vector<Loaded> loaded;
        Make(path, loaded)->StartLoad();
        ASSERT_TRUE(StepUntil([&] { return !loaded.empty(); })) << path;
        EXPECT_EQ(loaded[0].texture, nullptr) << path;
        EXPECT_FALSE(loaded[0].isDuplicatedTask);
    }
}

TEST_F(TextureLoadTaskTest, KeysAndPaths) {
    EXPECT_EQ(TextureLoadTask("k", "/data/x.png").url(), "file:///data/x.png");
    EXPECT_EQ(TextureLoadTask("k", "http://127.0.0.1/x.png").url(), "http://127.0.0.1/x.png");
    try {
        TextureLoadTask("", "/data/x.png");
        ADD_FAILURE() << "an empty key is refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid key.");
    }
}

}  // namespace
