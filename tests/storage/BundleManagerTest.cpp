/*
 * Checks how bundles are loaded, shared, released and refused, with real files on disk and a
 * download server supplied by the fixture. A test writes a local bundle or serves a remote one,
 * asks the manager to load it, and compares the returned handle with what the callback received.
 * Asynchronous loads and clean-ups progress only as the test steps frames, so the place of each
 * StepFrames or StepUntil call is part of what is tested. Uses are counted per name in the one
 * manager instance, and a test reads that count to see who still holds a bundle.
 */
#include "storage/BundleManager.h"

#include <gtest/gtest.h>

#include "BundleFixture.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Md5.h"

using storage::BundleManager;
using storage::BundleResourceBase;
using storage::BundleResourceLocation;
using Bundle = BundleManager::Bundle;

namespace {

// Gives the digest as hex text, the form in which a resource states its expected MD5 and in which
// the log prints it.
std::string Md5Of(const std::string& bytes) {
    crypto::Md5 md5;
    md5.Update(bytes);
    return crypto::Hex::Encode(md5.Finish());
}

// Every bundle a load's callback received, in order.
struct Received {
    // A failed load adds a null here, so a list holding one null means the callback reported
    // failure, while an empty list means it has not run yet.
    std::vector<Bundle> bundles;
    // The returned function keeps a pointer to this object, so a Received must stay in place and
    // outlive every load it was passed to.
    BundleManager::BundleCallback callback() {
        return [this](const Bundle& bundle) { bundles.push_back(bundle); };
    }
};

// Gives -1 when the manager has no item of that name, which keeps "not known" apart from an item
// whose count has fallen to 0.
int RetainCount(const std::string& name) {
    const BundleManager::BundleItem* item = BundleManager::Instance().FindItem(name);
    return item ? item->retainCount : -1;
}

}  // namespace

class BundleManagerTest : public BundleFixture {
protected:
    // The location, not the url, sends a load down the download path. Tests that need a bad
    // address change the url afterwards.
    BundleResourceBase Remote(const std::string& name, const std::string& md5) {
        BundleResourceBase res;
        res.name = name;
        res.url = Url(name);
        res.md5 = md5;
        res.location = BundleResourceLocation::Remote;
        return res;
    }
};

// The offset is the length of the filler in front of the archive, so writer and reader must derive
// the same number from any spelling of the name. The file type, the "[hd]" tag and the case
// therefore must not count.
TEST_F(BundleManagerTest, FillerLengthIgnoresFileTypeTagAndCase) {
    const int icons = BundleManager::CalBundleOffset("icons");
    EXPECT_GE(icons, BundleManager::kOffsetMinimum);
    // The range is half open: the minimum plus a remainder below the modulus.
    EXPECT_LT(icons, BundleManager::kOffsetMinimum + static_cast<int>(BundleManager::kOffsetModulus));
    for (const char* same : {"icons.bundleaz", "[hd]icons.bundleaz", "[hd]icons", "Icons.bundle", "ICONS"}) {
        EXPECT_EQ(BundleManager::CalBundleOffset(same), icons) << same;
    }
    EXPECT_NE(BundleManager::CalBundleOffset("sounds"), icons) << "the offset depends on the name";
    // Everything from the file type on is cut, so the manifest's second ending goes with it, and a
    // name without a type comes back unchanged.
    EXPECT_EQ(BundleManager::RemoveBundleType("ui.bundleaz.manifest"), "ui");
    EXPECT_EQ(BundleManager::RemoveBundleType("ui"), "ui");
}

TEST_F(BundleManagerTest, PathsFollowTheLocationAndAddTheFileType) {
    const std::string local = (shipped.path() / "Bundles_Android" / "ui.bundleaz").string();
    const std::string remote = (data.path() / "Bundles_Android" / "ui.bundleaz").string();
    EXPECT_EQ(BundleManager::GetLocalBundlePath("ui"), local);
    // A null resource means the bundle is a shipped one.
    EXPECT_EQ(BundleManager::GetBundlePath("ui", nullptr), local);
    // A name that already carries the file type does not get it a second time.
    EXPECT_EQ(BundleManager::GetRemoteBundlePath("ui.bundleaz"), remote);
    BundleResourceBase res = Remote("ui", "");
    EXPECT_EQ(BundleManager::GetBundlePath("ui", &res), remote);
    // A slash in a bundle name is allowed and becomes a folder below the platform folder.
    EXPECT_EQ(BundleManager::GetLocalBundlePath("skins/red"),
              (shipped.path() / "Bundles_Android" / "skins" / "red.bundleaz").string());
}

TEST_F(BundleManagerTest, LocalBundleLoadsAtOnceBehindItsFiller) {
    WriteLocalBundle("ui", {{"ui/title.txt", "Lane Sweep"}, {"ui/logo.png", "not really a png"}});
    Received received;
    Bundle bundle = BundleManager::LoadBundle("ui", nullptr, received.callback());
    ASSERT_NE(bundle, nullptr);
    // No frame has been stepped, so the callback ran exactly once inside LoadBundle, with the same
    // handle that was returned.
    EXPECT_EQ(received.bundles, std::vector<Bundle>{bundle});
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"ui/title.txt", "ui/logo.png"}));
    // An asset is found by its bare file name: "title" reaches "ui/title.txt" without folder or
    // ending.
    auto title = bundle->LoadTextAsset("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Lane Sweep");
    // Return value and callback together are one use, to be given back by one unload.
    EXPECT_EQ(RetainCount("ui"), 1);
}

// Follows the count through 2, 1 and 0. Only reaching 0 schedules the clean-up, and the bundle
// stays usable until the next frame has run.
TEST_F(BundleManagerTest, LastUnloadReleasesTheBundleOneFrameLater) {
    WriteLocalBundle("ui", {{"a.txt", "a"}});
    Bundle first = BundleManager::LoadBundle("ui", nullptr, nullptr);
    Bundle second = BundleManager::LoadBundle("ui", nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second) << "a loaded bundle is handed out again";
    EXPECT_EQ(RetainCount("ui"), 2);

    BundleManager::UnloadBundle("ui", false);
    // More frames than a clean-up needs, so a release wrongly scheduled at count 1 would show
    // here.
    StepFrames(3);
    EXPECT_TRUE(first->isLoaded()) << "one user still holds it";

    BundleManager::UnloadBundle("ui", false);
    EXPECT_TRUE(first->isLoaded()) << "released only one frame after the last unload";
    StepFrames(1);
    // The test's own handle outlives the release and can still be asked for its state, while the
    // manager has dropped its item.
    EXPECT_FALSE(first->isLoaded());
    EXPECT_EQ(BundleManager::Instance().FindItem("ui"), nullptr);
}

// The count goes 1, 0, 1 within one frame. The clean-up scheduled at 0 must look at the count
// again when it runs, or it would release a bundle that is back in use.
TEST_F(BundleManagerTest, LoadingAgainBeforeTheCleanUpKeepsTheBundle) {
    WriteLocalBundle("ui", {{"a.txt", "a"}});
    Bundle bundle = BundleManager::LoadBundle("ui", nullptr, nullptr);
    BundleManager::UnloadBundle("ui", false);
    EXPECT_EQ(BundleManager::LoadBundle("ui", nullptr, nullptr), bundle);
    // Steps past the frame in which the scheduled clean-up is due.
    StepFrames(2);
    EXPECT_TRUE(bundle->isLoaded());
    EXPECT_EQ(RetainCount("ui"), 1);
}

// Two releases one frame apart must not share a clean-up. "a" is released before the first step
// and goes in it; "b" is released during that step and may go only in the second, although a
// clean-up runs later in the same frame.
TEST_F(BundleManagerTest, ReleaseInTheFrameOfAnEarlierCleanUpWaitsItsOwnFrame) {
    WriteLocalBundle("a", {{"a.txt", "a"}});
    WriteLocalBundle("b", {{"b.txt", "b"}});
    Bundle a = BundleManager::LoadBundle("a", nullptr, nullptr);
    Bundle b = BundleManager::LoadBundle("b", nullptr, nullptr);
    BundleManager::UnloadBundle("a", false);  // its clean-up runs in the next frame
    // A component releases "b" in the update of that next frame, before the clean-up.
    auto& object = engine.CreateObject("releaser");
    struct Releaser : engine::Component {
        void Update() override {
            // Update runs in both stepped frames, so the flag limits this to one unload for the
            // one load of "b".
            if (!done) BundleManager::UnloadBundle("b", false);
            done = true;
        }
        bool done = false;
    };
    object.AddComponent<Releaser>();
    StepFrames(1);
    EXPECT_FALSE(a->isLoaded());
    EXPECT_TRUE(b->isLoaded()) << "b was released in this frame";
    StepFrames(1);
    EXPECT_FALSE(b->isLoaded());
}

// The second request arrives while the first is still under way and joins it. Both callbacks get
// the same bundle, yet each caller owns a use of its own.
TEST_F(BundleManagerTest, SharedAsynchronousLoadCountsEveryCaller) {
    WriteLocalBundle("ui", {{"a.txt", "a"}});
    // The open count keeps running across loads, so only its growth from here on is compared.
    const int opened = engine::AssetBundle::openCount();
    Received first, second;
    EXPECT_EQ(BundleManager::LoadBundleAsync("ui", nullptr, first.callback()), nullptr);
    EXPECT_EQ(BundleManager::LoadBundleAsync("ui", nullptr, second.callback()), nullptr);
    // Even a file already on disk is not reported from inside LoadBundleAsync; the callbacks wait
    // for a later frame.
    EXPECT_TRUE(first.bundles.empty());
    StepFrames(3);
    ASSERT_EQ(first.bundles.size(), 1u);
    ASSERT_EQ(second.bundles.size(), 1u);
    ASSERT_NE(first.bundles[0], nullptr);
    EXPECT_EQ(first.bundles[0], second.bundles[0]);
    EXPECT_EQ(engine::AssetBundle::openCount() - opened, 1) << "one engine load serves both";
    EXPECT_EQ(RetainCount("ui"), 2) << "each caller holds a use and gives one back";

    BundleManager::UnloadBundle("ui", false);
    StepFrames(2);
    EXPECT_TRUE(first.bundles[0]->isLoaded()) << "the second caller still uses it";
    BundleManager::UnloadBundle("ui", false);
    StepFrames(1);
    EXPECT_FALSE(first.bundles[0]->isLoaded());
}

// With true as the second argument, the release also destroys assets that callers still hold. The
// pointer itself stays valid, but the object reports itself destroyed and its text is empty.
TEST_F(BundleManagerTest, UnloadingAllObjectsDestroysWhatTheBundleHandedOut) {
    WriteLocalBundle("ui", {{"a.txt", "text"}});
    Bundle bundle = BundleManager::LoadBundle("ui", nullptr, nullptr);
    auto asset = bundle->LoadTextAsset("a.txt");
    BundleManager::UnloadBundle("ui", true);
    StepFrames(1);
    EXPECT_TRUE(asset->IsDestroyed());
    EXPECT_TRUE(asset->text().empty());
}

// A failed load must leave nothing behind that would answer for the next one. All cases reuse the
// name "ui", so each pass also tests the recovery from the one before.
TEST_F(BundleManagerTest, UnreadableBundleGivesNoneAndTheNextLoadTriesAgain) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string zip = ZipBytes({{"a.txt", "a"}});
    const std::vector<Case> cases = {
        {"without filler", zip},
        {"no zip after the filler", std::string(200, 'z')},
        {"shorter than its filler", "zz"},
    };
    for (const Case& c : cases) {
        WriteFile(BundleManager::GetLocalBundlePath("ui"), c.bytes);
        // Clears earlier messages, so the check below can only be met by this case.
        ForgetLogged();
        Received received;
        EXPECT_EQ(BundleManager::LoadBundle("ui", nullptr, received.callback()), nullptr) << c.what;
        // Failure is reported through the callback too, once and with null, so a caller that
        // relies on it alone is not left waiting.
        EXPECT_EQ(received.bundles, std::vector<Bundle>{nullptr}) << c.what;
        EXPECT_TRUE(Logged("AssetBundle: ")) << c.what;
    }
    EXPECT_EQ(BundleManager::LoadBundle("missing", nullptr, nullptr), nullptr);
    EXPECT_TRUE(Logged("cannot open"));

    WriteLocalBundle("ui", {{"a.txt", "a"}});
    EXPECT_NE(BundleManager::LoadBundle("ui", nullptr, nullptr), nullptr) << "a failed load is tried again";
    // Three failed loads and one good one leave a count of 1: failures take no use.
    EXPECT_EQ(RetainCount("ui"), 1);
}

TEST_F(BundleManagerTest, HostileBundleNamesAreRefused) {
    // A file one level up, where "../secret" would lead.
    WriteFile(shipped.path() / "secret.bundleaz", BundleBytes("secret", {{"a.txt", "a"}}));
    // The explicit length 4 keeps the zero byte inside the name. Built from the plain literal, the
    // string would end at "ui" and be a valid name. "a/../../secret" goes down one folder and up
    // two, so a check of the start alone would miss it.
    const std::vector<std::string> names = {
        "../secret", "a/../../secret", "/etc/passwd", "..", "a\\b", std::string("ui\0x", 4), ""};
    for (const std::string& name : names) {
        ForgetLogged();
        Received received;
        EXPECT_EQ(BundleManager::LoadBundle(name, nullptr, received.callback()), nullptr) << name;
        EXPECT_EQ(received.bundles, std::vector<Bundle>{nullptr}) << name;
        EXPECT_TRUE(Logged("bundle name")) << name;
        // A refused name gives an empty path, so callers of the path functions must be ready for
        // that.
        EXPECT_EQ(BundleManager::GetLocalBundlePath(name), "") << name;
        EXPECT_EQ(BundleManager::Instance().FindItem(name), nullptr) << name;
    }
    BundleResourceBase res = Remote("../../escape", "");
    // Starts as true so that only a callback reporting failure can change it. No frame is stepped,
    // so that report must come before DownloadBundle returns.
    bool completed = true;
    BundleManager::Instance().DownloadBundle(
        res, nullptr, [&](bool success) { completed = success; }, 0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Downloads(), 0) << "nothing is written for a refused name";
}

// Bad entries cost only themselves: the bundle loads, its list shows the remaining entry, and
// asking for a dropped one by its exact name finds nothing.
TEST_F(BundleManagerTest, HostileEntryNamesInsideABundleAreLeftOut) {
    WriteLocalBundle("ui", {{"../evil.txt", "x"}, {"/abs.txt", "x"}, {"a/../../b.txt", "x"}, {"ok.txt", "fine"}});
    Bundle bundle = BundleManager::LoadBundle("ui", nullptr, nullptr);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetAllAssetNames(), std::vector<std::string>{"ok.txt"});
    EXPECT_TRUE(Logged("leads out of its folder"));
    EXPECT_FALSE(bundle->LoadBytes("../evil.txt").has_value());
    EXPECT_FALSE(bundle->Contains("/abs.txt"));
    EXPECT_EQ(bundle->LoadTextAsset("ok")->text(), "fine");
}

TEST_F(BundleManagerTest, AnEntryThatUnpacksBeyondTheBoundIsRefused) {
    // A few hundred kilobytes packed, more than the bound unpacked.
    WriteLocalBundle("big",
                     {{"huge.bin", std::string(engine::AssetBundle::kMaxEntryBytes + 1, 'a')}, {"ok.txt", "fine"}});
    // The oversized entry, one byte past the bound, does not stop the bundle from opening. Only
    // reading that entry fails, and its neighbour stays readable.
    Bundle bundle = BundleManager::LoadBundle("big", nullptr, nullptr);
    ASSERT_NE(bundle, nullptr);
    EXPECT_FALSE(bundle->LoadBytes("huge.bin").has_value());
    EXPECT_TRUE(Logged("refused \"huge.bin\": it unpacks to more than 64 MB"));
    EXPECT_EQ(bundle->LoadTextAsset("ok")->text(), "fine");
}

// Takes the whole remote path twice: first through the server, then from the file which the first
// load left on disk.
TEST_F(BundleManagerTest, RemoteBundleDownloadsChecksAndLoads) {
    const std::string bytes = BundleBytes("skins", {{"red.txt", "red"}});
    BundleResourceBase res = Remote("skins", Md5Of(bytes));
    Serve("skins", bytes);
    Received received;
    // Null here does not mean failure; for a remote bundle the result comes only through the
    // callback.
    EXPECT_EQ(BundleManager::LoadBundle("skins", &res, received.callback(), 7), nullptr)
        << "remote bundles always load asynchronously";
    ASSERT_TRUE(StepUntil([&] { return !received.bundles.empty(); }));
    ASSERT_NE(received.bundles[0], nullptr);
    EXPECT_EQ(received.bundles[0]->LoadTextAsset("red")->text(), "red");
    EXPECT_EQ(Downloads(), 1);
    // The file is kept exactly as served, filler included, because the MD5 covers all of these
    // bytes.
    EXPECT_EQ(ReadFile(BundleManager::GetRemoteBundlePath("skins")), bytes);

    // Once on the disk with the right MD5, it is not downloaded again.
    BundleManager::UnloadBundle("skins", false);
    // Lets the clean-up run, so the second load has to go to the disk instead of being handed the
    // bundle still in memory.
    StepFrames(1);
    Received again;
    BundleManager::LoadBundle("skins", &res, again.callback());
    ASSERT_TRUE(StepUntil([&] { return !again.bundles.empty(); }));
    EXPECT_NE(again.bundles[0], nullptr);
    EXPECT_EQ(Downloads(), 1);
}

// The served bundle is well formed, so the MD5 alone decides. The file is removed, which keeps a
// later load from finding it.
TEST_F(BundleManagerTest, DownloadWithTheWrongMd5IsDeletedAndGivesNone) {
    const std::string bytes = BundleBytes("skins", {{"red.txt", "red"}});
    BundleResourceBase res = Remote("skins", Md5Of("something else"));
    Serve("skins", bytes);
    Received received;
    BundleManager::LoadBundle("skins", &res, received.callback());
    ASSERT_TRUE(StepUntil([&] { return !received.bundles.empty(); }));
    EXPECT_EQ(received.bundles, std::vector<Bundle>{nullptr});
    EXPECT_FALSE(std::filesystem::exists(BundleManager::GetRemoteBundlePath("skins")));
    EXPECT_TRUE(Logged("has MD5 " + Md5Of(bytes) + ", expected " + res.md5));
}

TEST_F(BundleManagerTest, StaleFileOnTheDiskIsReplacedByADownload) {
    const std::string fresh = BundleBytes("skins", {{"red.txt", "new"}});
    BundleResourceBase res = Remote("skins", Md5Of(fresh));
    Serve("skins", fresh);
    // The old file is a readable bundle too, so only comparing its MD5 with the expected one can
    // tell that it is stale.
    WriteFile(BundleManager::GetRemoteBundlePath("skins"), BundleBytes("skins", {{"red.txt", "old"}}));
    Received received;
    BundleManager::LoadBundle("skins", &res, received.callback());
    ASSERT_TRUE(StepUntil([&] { return !received.bundles.empty(); }));
    ASSERT_NE(received.bundles[0], nullptr);
    EXPECT_EQ(received.bundles[0]->LoadTextAsset("red")->text(), "new");
    EXPECT_EQ(Downloads(), 1);
}

// Three ways to fail: no url at all, a name the server was never given, and a port that refuses
// the connection. Each ends in a single null.
TEST_F(BundleManagerTest, FailedDownloadsGiveNone) {
    BundleResourceBase noUrl = Remote("a", "");
    noUrl.url.clear();
    BundleResourceBase notFound = Remote("b", "");
    nettest::RefusingPort refusing;
    BundleResourceBase unreachable = Remote("c", "");
    unreachable.url = refusing.Url("/bundles/c");
    Received a, b, c;
    BundleManager::LoadBundle("a", &noUrl, a.callback());
    BundleManager::LoadBundle("b", &notFound, b.callback());
    BundleManager::LoadBundle("c", &unreachable, c.callback());
    // Checked before any frame is stepped, while the other two still need the network.
    EXPECT_EQ(a.bundles, std::vector<Bundle>{nullptr}) << "no url fails at once";
    EXPECT_TRUE(Logged("bundle \"a\" has no download url"));
    // The two downloads may end in either order, so the wait covers both.
    ASSERT_TRUE(StepUntil([&] { return !b.bundles.empty() && !c.bundles.empty(); }));
    EXPECT_EQ(b.bundles, std::vector<Bundle>{nullptr});
    EXPECT_EQ(c.bundles, std::vector<Bundle>{nullptr});
    EXPECT_TRUE(Logged("download of " + notFound.url + " failed"));
    EXPECT_TRUE(Logged("download of " + unreachable.url + " failed"));
    EXPECT_FALSE(std::filesystem::exists(BundleManager::GetRemoteBundlePath("b"))) << "no error page is kept";
}

// Both requests are made before the first frame, when no file exists yet. The second must join the
// running download rather than start another, and still count as a use.
TEST_F(BundleManagerTest, TwoLoadsOfAMissingRemoteBundleShareOneDownload) {
    const std::string bytes = BundleBytes("skins", {{"red.txt", "red"}});
    BundleResourceBase res = Remote("skins", Md5Of(bytes));
    Serve("skins", bytes);
    Received first, second;
    BundleManager::LoadBundleAsync("skins", &res, first.callback());
    BundleManager::LoadBundleAsync("skins", &res, second.callback());
    ASSERT_TRUE(StepUntil([&] { return !first.bundles.empty() && !second.bundles.empty(); }));
    EXPECT_EQ(Downloads(), 1);
    EXPECT_NE(first.bundles[0], nullptr);
    EXPECT_EQ(first.bundles[0], second.bundles[0]);
    EXPECT_EQ(RetainCount("skins"), 2);
}

TEST_F(BundleManagerTest, LogBundleListsHashAndAssets) {
    const std::filesystem::path path = WriteLocalBundle("ui", {{"a.txt", "a"}, {"b.txt", "b"}});
    Bundle bundle = BundleManager::LoadBundle("ui", nullptr, nullptr);
    std::vector<std::string> lines;
    // Subscribed only after the load, so that just the two LogBundle lines are collected. The
    // handler refers to a local list and must be removed before the test ends.
    const int id = engine::Console::Subscribe([&](const engine::LogMessage& m) { lines.push_back(m.text); });
    BundleManager::LogBundle(bundle);
    BundleManager::LogBundle(nullptr);
    engine::Console::Unsubscribe(id);
    // The logged hash covers the archive alone, so the filler is cut off first; hashing the whole
    // file would give another value.
    const std::string archive = ReadFile(path).substr(static_cast<size_t>(BundleManager::CalBundleOffset("ui")));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "bundle=ui.bundleaz [" + Md5Of(archive) + "]\ni=0\ta.txt\ni=1\tb.txt\n");
    // A null bundle still gives a line, with neither name nor hash.
    EXPECT_EQ(lines[1], "bundle=\n");
}
