/*
 * Checks how the text of a bundle manifest becomes a list of asset paths, from a string, from a
 * file on disk and from shipped text assets. The MD5 that is compared is the one written in the
 * manifest's text, not one computed from its bytes, and a mismatch discards the list and, for a
 * file, deletes it. The last test covers the typed views of the asset array from which shipped
 * manifests are read.
 */
#include "storage/BundleManifestLoader.h"

#include <gtest/gtest.h>

#include "StorageFixture.h"
#include "platform/engine/TextAsset.h"

using storage::BundleManifestLoader;
using Strings = std::vector<std::string>;

namespace {
// Must stay above kManifest, which is built from it: within one file such constants are
// initialised in the order of their definition.
const std::string kMd5 = "0123456789abcdef0123456789abcdef";
// Holds traps for the parser: a dash line before "Assets:", spaces after the MD5, and an indented
// dash line inside the list. Only the three lines that start with "- " after "Assets:" count.
const std::string kManifest =
    "ManifestFileVersion: 0\n"
    "- before/the/list.png\n"
    "MD5: " +
    kMd5 +
    "  \n"
    "Assets:\n"
    "- Assets/ui/title.png\n"
    "- Assets/ui/back.jpg\n"
    "  - not an asset line\n"
    "- Assets/ui/notes.txt\n"
    "Dependencies: []\n";
}  // namespace

class BundleManifestLoaderTest : public StorageFixture {};

TEST_F(BundleManifestLoaderTest, ParsesTheAssetListAndChecksTheMd5) {
    struct Case {
        const char* what;
        std::string manifest;
        std::string fileMD5;
        Strings files;
        // The value expected in the output flag. It is true only when both MD5s exist and differ,
        // so an empty text with an MD5 to check is not a mismatch.
        bool unmatched;
    };
    const Strings all = {"Assets/ui/title.png", "Assets/ui/back.jpg", "Assets/ui/notes.txt"};
    // A missing "Assets:" line gives an empty list without an error, and an over-long line is
    // dropped without ending the list.
    const std::vector<Case> cases = {
        {"no MD5 to check", kManifest, "", all, false},
        {"matching MD5", kManifest, kMd5, all, false},
        {"other MD5", kManifest, "ffffffffffffffffffffffffffffffff", {}, true},
        {"no Assets line", "- a.png\n- b.png\n", "", {}, false},
        {"empty text", "", kMd5, {}, false},
        {"list at the end without line feed", "Assets:\n- a.png", "", {"a.png"}, false},
        {"over-long line skipped", "Assets:\n- " + std::string(5000, 'x') + "\n- a.png\n", "", {"a.png"}, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so the parser has to set the flag in both
        // directions.
        bool unmatched = !c.unmatched;
        EXPECT_EQ(BundleManifestLoader::ParseManifest("ui", c.manifest, c.fileMD5, unmatched), c.files) << c.what;
        EXPECT_EQ(unmatched, c.unmatched) << c.what;
    }
    // The third case is the first to warn, so its message stands at the front.
    EXPECT_EQ(Warnings().front(), "Unmatched md5: name=ui md5=" + kMd5 + " fileMD5=ffffffffffffffffffffffffffffffff");
}

TEST_F(BundleManifestLoaderTest, ManifestFileWithAnotherMd5IsDeleted) {
    const std::filesystem::path path = dataDir / "ui.bundleaz.manifest";
    WriteBytes(path, {kManifest.begin(), kManifest.end()});

    auto item = BundleManifestLoader::LoadBundleManifestFormFile("ui", path.string(), kMd5);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, "ui");
    EXPECT_EQ(item->files.size(), 3u);

    // A mismatch gives null and also removes the file, which is why the next call finds it
    // missing.
    EXPECT_EQ(BundleManifestLoader::LoadBundleManifestFormFile("ui", path.string(), std::string(32, 'e')), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path)) << "a stale manifest is removed";
    EXPECT_EQ(BundleManifestLoader::LoadBundleManifestFormFile("ui", path.string(), ""), nullptr) << "missing file";
    // Written again so that the null below comes from the empty name and not from a missing file.
    WriteBytes(path, {kManifest.begin(), kManifest.end()});
    EXPECT_EQ(BundleManifestLoader::LoadBundleManifestFormFile("", path.string(), ""), nullptr) << "empty name";
}

TEST_F(BundleManifestLoaderTest, ShippedManifestsAreNamedAfterTheirBundle) {
    storage::AssetArray array({
        std::shared_ptr<engine::Object>(std::make_shared<engine::TextAsset>("ui.bundleaz.manifest", kManifest)),
        std::shared_ptr<engine::Object>(std::make_shared<engine::Texture2D>(2, 2)),
        std::shared_ptr<engine::Object>(std::make_shared<engine::TextAsset>("[hd]skins.bundle", "Assets:\n- a.png\n")),
    });
    // The texture is passed over, so items and array positions differ: the second item comes from
    // the third object.
    auto items = BundleManifestLoader::LoadBundleManifests(&array);
    ASSERT_EQ(items.size(), 2u) << "only text assets are manifests";
    EXPECT_EQ(items[0]->name, "ui");
    EXPECT_EQ(items[0]->files.size(), 3u) << "no MD5 check for shipped manifests";
    // The "[hd]" tag stays part of the name; only the file type is cut.
    EXPECT_EQ(items[1]->name, "[hd]skins");
    EXPECT_TRUE(BundleManifestLoader::LoadBundleManifests(nullptr).empty());
    // The name's length must not matter, and in the next line only the last file type is cut, not
    // the ".bundle" in the middle.
    EXPECT_EQ(BundleManifestLoader::BundleNameOf(std::string(200000, 'a') + ".bundleaz"), std::string(200000, 'a'));
    EXPECT_EQ(BundleManifestLoader::BundleNameOf("a.bundle.b.bundleaz"), "a.bundle.b");

    // The first pattern selects and the second rules out. "title.png" passes, "back.jpg" matches
    // both and is dropped, and "notes.txt" fails the first. The short names lose folder and
    // ending.
    BundleManifestLoader::FilterFiles(items, "\\.(jpg|png)$", "back");
    EXPECT_EQ(items[0]->filteredFiles, Strings{"Assets/ui/title.png"});
    EXPECT_EQ(items[0]->filteredFileNames, Strings{"title"});
    EXPECT_EQ(items[1]->filteredFileNames, Strings{"a"});
}

TEST(AssetArrayTest, TypedViewsHaveOneElementPerObject) {
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    auto text = std::make_shared<engine::TextAsset>("t", "x");
    storage::AssetArray array({std::shared_ptr<engine::Object>(texture), std::shared_ptr<engine::Object>(text)});
    EXPECT_EQ(array.Count(), 2);
    // An object of another type leaves a null in its place, so one index means the same object in
    // all views.
    EXPECT_EQ(array.textures(), (std::vector<std::shared_ptr<engine::Texture2D>>{texture, nullptr}));
    EXPECT_EQ(array.gameObjects().size(), 2u);
    EXPECT_EQ(array.gameObjects()[0], nullptr);
    EXPECT_EQ(array.sprites(), (std::vector<std::shared_ptr<engine::Sprite>>{nullptr, nullptr}));
    // Compares addresses: a second call must return the same vector, not an equal copy.
    EXPECT_EQ(&array.textures(), &array.textures()) << "a view is built once and kept";

    storage::AssetArray empty;
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_TRUE(empty.objects().empty());
    empty.Set(0, std::shared_ptr<engine::Object>(text));  // ignored without a list
    EXPECT_EQ(empty.Count(), 0);
}
