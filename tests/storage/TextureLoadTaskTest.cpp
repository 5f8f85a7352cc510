/*
 * Loads image files through tasks and checks the texture item that each callback receives. A test
 * writes its images with stb_image_write, starts the tasks and steps frames until the callbacks
 * have put their results into a list of Loaded. The cases cover shared loads, row order, opaque
 * and compressed textures, failed loads and the making of URLs.
 */
#include <fstream>

#include "platform/engine/Texture2D.h"
#include "storage/TextureLoadTask.h"
#include "support/NetFixture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

using storage::TextureLoadTask;

namespace {

// What one callback received. The item is null after a failed load.
struct Loaded {
    TextureLoadTask::Item item;
    bool isDuplicatedTask = false;
};

class TextureLoadTaskTest : public nettest::NetTest {
protected:
    // The member png gets its value from the initializer at its declaration before this body runs,
    // so the path is ready to use here.
    TextureLoadTaskTest() {
        // Two pixels: opaque red, half-transparent blue.
        const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 128};
        stbi_write_png(png.c_str(), 2, 1, 4, pixels, 2 * 4);
    }

    // The callback keeps a reference to the list, so the list must outlive the load. The key is
    // "icon" for each task made here, whatever the path.
    std::shared_ptr<TextureLoadTask> Make(const std::string& path, std::vector<Loaded>& loaded,
                                          bool forceOpaque = false, bool compress = true) {
        return std::make_shared<TextureLoadTask>("icon", path, compress, forceOpaque, false,
                                                 [&loaded](TextureLoadTask::Item item, bool duplicate) {
                                                     loaded.push_back({std::move(item), duplicate});
                                                 });
    }

    std::string png = (data.path() / "icon.png").string();
};

TEST_F(TextureLoadTaskTest, TwoLoadsOfOneFileShareOneItem) {
    std::vector<Loaded> loaded;
    auto first = Make(png, loaded);
    EXPECT_EQ(first->url(), "file://" + png);
    first->StartLoad();
    // The second task starts before a frame is stepped, so it joins the load of the first. The
    // test keeps no pointer to it, so the running load has to keep it alive until its callback.
    Make(png, loaded)->StartLoad();
    ASSERT_TRUE(StepUntil([&] { return loaded.size() == 2; }));

    ASSERT_NE(loaded[0].item, nullptr);
    EXPECT_FALSE(loaded[0].isDuplicatedTask);
    EXPECT_TRUE(loaded[1].isDuplicatedTask);
    EXPECT_EQ(loaded[0].item, loaded[1].item);
    const storage::TextureManager::TextureItem& item = *loaded[0].item;
    EXPECT_EQ(item.key(), "icon");
    EXPECT_FALSE(item.compressing());
    EXPECT_EQ(item.retainCount(), 0) << "the callers retain it";
    ASSERT_NE(item.mainTexture(), nullptr);
    const engine::Texture2D& texture = *item.mainTexture();
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 1);
    EXPECT_EQ(texture.format(), engine::TextureFormat::RGBA32);
    EXPECT_TRUE(texture.isReadable()) << "a texture one pixel high is kept as loaded, readable for compressing";
    EXPECT_EQ(texture.uploadedData(), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
}

TEST_F(TextureLoadTaskTest, RowsAreBottomFirstAndReadabilityFollowsTheOptions) {
    // Two rows: red on top, green below.
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    const std::string tall = (data.path() / "tall.png").string();
    // stb_image_write takes the top row first, so red is on top in the file. The texture stores
    // its bottom row first, which is why green leads in the expected bytes.
    stbi_write_png(tall.c_str(), 1, 2, 4, pixels, 4);
    std::vector<Loaded> loaded;
    std::make_shared<TextureLoadTask>("tall", tall, false, false, false,
                                      [&loaded](TextureLoadTask::Item item, bool duplicate) {
                                          loaded.push_back({std::move(item), duplicate});
                                      })
        ->StartLoad();
    ASSERT_TRUE(StepUntil([&] { return !loaded.empty(); }));
    ASSERT_NE(loaded[0].item, nullptr);
    const engine::Texture2D& texture = *loaded[0].item->mainTexture();
    EXPECT_FALSE(texture.isReadable()) << "neither compressed nor asked to stay readable";
    EXPECT_EQ(texture.uploadedData(), (std::vector<uint8_t>{0, 255, 0, 255, 255, 0, 0, 255}));
}

TEST_F(TextureLoadTaskTest, ForceOpaqueDropsTheAlpha) {
    std::vector<Loaded> loaded;
    Make(png, loaded, true)->StartLoad();
    ASSERT_TRUE(StepUntil([&] { return !loaded.empty(); }));
    ASSERT_NE(loaded[0].item, nullptr);
    // This pixel has an alpha of 128 in the file.
    EXPECT_EQ(loaded[0].item->mainTexture()->GetPixel(1, 0).a, 255);
}

TEST_F(TextureLoadTaskTest, CompressedLoadsArePackedOrCopied) {
    // 4 x 4 opaque (no alpha channel in the file) and 4 x 4 with alpha.
    std::vector<uint8_t> rgb(4 * 4 * 3, 90), rgba(4 * 4 * 4, 200);
    const std::string opaque = (data.path() / "opaque.png").string();
    const std::string clear = (data.path() / "clear.png").string();
    // The number of channels in the file decides the way: three give an opaque texture that is
    // packed into two, four give one that is copied, even though its alpha is the same throughout.
    // Both tasks compress by the default of Make.
    stbi_write_png(opaque.c_str(), 4, 4, 3, rgb.data(), 4 * 3);
    stbi_write_png(clear.c_str(), 4, 4, 4, rgba.data(), 4 * 4);
    std::vector<Loaded> packed, copied;
    // Both tasks carry the key "icon" but name different files, and each gets an item of its own.
    // A load is thus shared by file, not by key alone.
    Make(opaque, packed)->StartLoad();
    Make(clear, copied)->StartLoad();
    ASSERT_TRUE(StepUntil([&] { return !packed.empty() && !copied.empty(); }));
    ASSERT_NE(packed[0].item, nullptr);
    EXPECT_FALSE(packed[0].item->compressing()) << "delivered once compressed";
    EXPECT_EQ(packed[0].item->shaderName(), "ChromaPack/Opaque");
    EXPECT_EQ(packed[0].item->mainTexture()->format(), engine::TextureFormat::Alpha8);
    ASSERT_NE(packed[0].item->secondTexture(), nullptr);
    ASSERT_NE(copied[0].item, nullptr);
    EXPECT_EQ(copied[0].item->shaderName(), "UI/Default");
    EXPECT_EQ(copied[0].item->mainTexture()->format(), engine::TextureFormat::RGBA32);
    EXPECT_FALSE(copied[0].item->mainTexture()->isReadable()) << "the copy keeps no CPU-side pixels";
}

TEST_F(TextureLoadTaskTest, AFailedLoadCallsBackWithNoTexture) {
    const std::string notAnImage = (data.path() / "note.png").string();
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // load starts.
    std::ofstream(notAnImage) << "plain text";
    // One file does not exist and the other cannot be decoded. Both must still end in a callback,
    // or a caller would wait for good.
    for (const std::string& path : {(data.path() / "absent.png").string(), notAnImage}) {
        std::vector<Loaded> loaded;
        Make(path, loaded)->StartLoad();
        ASSERT_TRUE(StepUntil([&] { return !loaded.empty(); })) << path;
        EXPECT_EQ(loaded[0].item, nullptr) << path;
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
