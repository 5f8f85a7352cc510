// Interface art kept between starts: a second start reads the pixels the first one
// drew, a changed file or scale draws again, and a damaged or unwritable cache never
// costs the art.
#include <fstream>

#include "RenderFixture.h"
#include "platform/engine/Palette.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/VectorArt.h"
#include "platform/render/VectorArtCache.h"

namespace {

using engine::Color32;
namespace fs = std::filesystem;

// One filled rectangle of 10 x 6, so scale 2 gives 20 x 12 pixels of a single colour. The name in
// braces is filled in from the palette when the art is drawn.
constexpr const char* kSwatch = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="6">
    <rect width="10" height="6" fill="{green}"/></svg>)";

// Art and cache live in separate folders under the test's data folder. The cache folder is not
// made here, so the tests also cover its creation by the first load.
class VectorArtCacheTest : public rendertest::RenderTest {
protected:
    VectorArtCacheTest() {
        fs::create_directories(art);
        Write(kSwatch);
    }
    // The temporary stream is closed at the end of the statement, so the full text is on disk
    // before the next load.
    void Write(const std::string& text) { std::ofstream(art / "swatch.svg") << text; }
    std::vector<fs::path> Entries() const {
        std::vector<fs::path> found;
        // Iterating over a folder that does not exist would throw, and there is none until
        // something has been cached.
        if (fs::exists(cacheFolder)) {
            for (const auto& entry : fs::directory_iterator(cacheFolder)) found.push_back(entry.path());
        }
        return found;
    }
    // The sprite as the renderer would draw it; `pending` says whether its pixels were
    // still on disk until then.
    std::shared_ptr<engine::Sprite> LoadSprite(float scale) {
        // A fresh atlas for each call, so pixels can be reused through the cache but not through
        // an earlier atlas.
        engine::SpriteAtlas atlas;
        EXPECT_EQ(render::VectorArt::LoadFolder(art, palette, scale, atlas, &cache), 1);
        return atlas.GetSprite("swatch");
    }
    std::vector<Color32> Load(float scale, bool* pending = nullptr) {
        const auto sprite = LoadSprite(scale);
        if (!sprite || !sprite->texture) return {};
        // Has to be read before UploadPending, which settles the pending state.
        if (pending) *pending = sprite->texture->hasPendingUpload();
        sprite->texture->UploadPending();
        return sprite->texture->GetUploadedPixels();
    }
    // Draws straight from the file without the cache, as the picture the cached loads are compared
    // with.
    std::vector<Color32> Drawn(float scale) {
        return render::VectorArt::Rasterize(art / "swatch.svg", palette, scale)->texture->GetUploadedPixels();
    }

    fs::path art = data.path() / "art";
    fs::path cacheFolder = data.path() / "cache" / "art";
    // Built from cacheFolder, which must therefore stay declared above it.
    render::VectorArtCache cache{cacheFolder};
    engine::Palette palette = engine::Palette::Shared();
};

TEST_F(VectorArtCacheTest, ASecondLoadReadsWhatTheFirstDrewWhenItIsFirstDrawn) {
    bool pending = true;
    const std::vector<Color32> first = Load(2, &pending);
    // The first load had to draw the art, so its pixels are there at once and nothing waits on
    // disk.
    EXPECT_FALSE(pending);
    ASSERT_EQ(first.size(), 20u * 12u);
    EXPECT_EQ(first, Drawn(2));
    const auto later = LoadSprite(2);
    ASSERT_TRUE(later && later->texture);
    EXPECT_TRUE(later->texture->hasPendingUpload());
    // The size is known although no pixels have been read yet, so layout can use it before the
    // first draw.
    EXPECT_EQ(later->texture->width(), 20);
    EXPECT_EQ(later->texture->height(), 12);
    EXPECT_TRUE(later->texture->uploadedData().empty());
    const std::vector<fs::path> entries = Entries();
    ASSERT_EQ(entries.size(), 1u);

    // The entry is what the next load shows: overwrite its pixels (not its header) with red.
    std::string bytes;
    {
        std::ifstream in(entries[0], std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // An entry is the magic, then width and height in four bytes each, then four bytes for each
    // pixel.
    const size_t header = render::VectorArtCache::kMagic.size() + 8;
    // The length 4 is given because the literal contains zero bytes and would otherwise end at the
    // first one.
    for (size_t i = header; i < bytes.size(); i += 4) bytes.replace(i, 4, std::string("\xff\x00\x00\xff", 4));
    std::ofstream(entries[0], std::ios::binary | std::ios::trunc) << bytes;
    // `later` was loaded before the file was overwritten, so getting red here shows that the
    // pixels are read at upload and not at load.
    later->texture->UploadPending();
    const std::vector<Color32> second = later->texture->GetUploadedPixels();
    ASSERT_EQ(second.size(), first.size());
    EXPECT_EQ(second.front(), (Color32{255, 0, 0, 255}));

    // An entry gone between the start and the first draw: drawn again then.
    const auto orphan = LoadSprite(2);
    // Removed after the load and before the upload, while the sprite still counts on the entry.
    // The entry held red by now, so the original colour below can come only from drawing again.
    fs::remove(entries[0]);
    orphan->texture->UploadPending();
    EXPECT_EQ(orphan->texture->GetUploadedPixels(), first);
}

TEST_F(VectorArtCacheTest, AChangedFileOrScaleIsDrawnAgainUnderANewEntry) {
    Load(2);
    Write(std::string(kSwatch).replace(std::string(kSwatch).find("{green}"), 7, "{red}"));
    EXPECT_EQ(Load(2), Drawn(2));
    EXPECT_EQ(Load(1), Drawn(1));
    // Green at scale 2, red at scale 2 and red at scale 1. The file name stayed the same, so the
    // content must be part of what selects an entry, and old entries are left in place.
    EXPECT_EQ(Entries().size(), 3u);
}

TEST_F(VectorArtCacheTest, ADamagedEntryIsDrawnAgainAndReplaced) {
    struct Damage {
        const char* what;
        std::string bytes;
    };
    // "cut short" claims 20 x 12 pixels, which need 960 bytes, but has three. "huge size" claims a
    // width of 2147483647 with no pixels behind it, so the size must be checked against the data
    // before it is relied on.
    const Damage damages[] = {
        {"empty", ""},
        {"foreign", "PNG not an art entry at all"},
        {"cut short", std::string(render::VectorArtCache::kMagic) + std::string("\x14\0\0\0\x0c\0\0\0", 8) + "abc"},
        {"huge size", std::string(render::VectorArtCache::kMagic) + std::string("\xff\xff\xff\x7f\x0c\0\0\0", 8)},
    };
    const std::vector<Color32> drawn = Drawn(2);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Makes sure there is a good entry to damage; after the first round this is the one
        // repaired in the round before.
        Load(2);
        ASSERT_EQ(Entries().size(), 1u);
        std::ofstream(Entries()[0], std::ios::binary | std::ios::trunc) << damage.bytes;
        EXPECT_EQ(Load(2), drawn);
        EXPECT_EQ(Load(2), drawn);  // from the entry written again
        // The repaired entry has its full length again: the magic, 8 bytes of size and 240 pixels
        // of 4 bytes.
        EXPECT_EQ(fs::file_size(Entries()[0]), render::VectorArtCache::kMagic.size() + 8 + drawn.size() * 4);
    }
}

TEST_F(VectorArtCacheTest, AFolderThatCannotBeWrittenStillGivesTheArt) {
    // A file where the cache's folder should be.
    fs::create_directories(cacheFolder.parent_path());
    // With a plain file at that path the folder cannot be created, so nothing can be stored.
    std::ofstream(cacheFolder) << "not a folder";
    EXPECT_EQ(Load(2), Drawn(2));
    // The second load finds no entry either and has to draw once more, with the same result.
    EXPECT_EQ(Load(2), Drawn(2));
}

}  // namespace
