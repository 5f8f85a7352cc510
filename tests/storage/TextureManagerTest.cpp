/*
 * Checks items that hold textures, count their users and are cleaned up by a manager, and the
 * packing of opaque textures. SetTexture registers an item under its key, users retain it, and
 * ReleaseTexture schedules a clean-up once the count is down to 0. That clean-up runs in a later
 * frame, so tests step frames to see its effect. Packing also ends later, and WaitForItem steps
 * until it has. Console lines are collected to count log messages.
 */
#include "storage/TextureManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "foundation/Log.h"
#include "platform/engine/Console.h"
#include "platform/engine/Material.h"
#include "platform/engine/Texture2D.h"
#include "storage/ChromaPack.h"
#include "support/EngineFixture.h"

using storage::ChromaPack;
using storage::TextureManager;
using TextureItem = TextureManager::TextureItem;
using engine::Texture2D;
using engine::TextureFormat;

namespace {

// Fills the texture with 11, 48, 85 and so on, wrapping at 256. Neighbouring bytes differ, so that
// a plane with shifted or mixed bytes does not match by chance.
std::shared_ptr<Texture2D> MakeTexture(int width, int height, TextureFormat format) {
    auto texture = std::make_shared<Texture2D>(width, height, format);
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * Texture2D::BytesPerPixel(format));
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(i * 37 + 11);
    texture->LoadRawTextureData(raw);
    return texture;
}

// A finished item of a 4 x 4 opaque texture that needs no packing.
TextureManager::Item PlainItem(const std::string& key) {
    return std::make_shared<TextureItem>(key, MakeTexture(4, 4, TextureFormat::RGB24), false, false, false);
}

}  // namespace

class TextureManagerTest : public testsupport::EngineTest {
protected:
    TextureManagerTest() {
        listener =
            engine::Console::Subscribe([this](const engine::LogMessage& message) { lines.push_back(message.text); });
    }
    // The subscription refers to this fixture, and the two log switches are static. Left alone,
    // they would reach into the tests that follow.
    ~TextureManagerTest() override {
        engine::Console::Unsubscribe(listener);
        Log::LOG_ENABLED = false;
        TextureManager::sDbg = false;
    }

    // Steps frames (up to a few seconds of real time) until the item has finished.
    void WaitForItem(TextureItem& item) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (item.keepWaiting() && std::chrono::steady_clock::now() < deadline) {
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(item.keepWaiting());
    }

    // Counts the lines that contain the text, so a line with two matches counts once.
    int Lines(const std::string& part) const {
        int count = 0;
        for (const std::string& line : lines) count += line.find(part) != std::string::npos;
        return count;
    }

    TextureManager manager{"Images"};
    std::vector<std::string> lines;

private:
    int listener = 0;
};

TEST_F(TextureManagerTest, ItemIsClearedExactlyOneFrameAfterTheLastRelease) {
    TextureManager::Item item = PlainItem("a");
    const int items = TextureItem::sItemCount;
    manager.SetTexture(item, false);
    item->Retain();
    item->Retain();
    // A second owner keeps the texture object alive, so that it can still be asked whether it was
    // destroyed after the item has let go of it.
    const std::shared_ptr<Texture2D> texture = item->mainTexture();

    manager.ReleaseTexture("a");
    // Two retains and one release leave a count of 1, so not even several frames may remove the
    // item.
    StepFrames(3);
    EXPECT_EQ(manager.GetTexture("a"), item) << "one user is left";

    manager.ReleaseTexture("a");
    EXPECT_EQ(item->retainCount(), 0);
    EXPECT_EQ(manager.GetTexture("a"), item) << "still there until the next frame";
    EXPECT_FALSE(texture->IsDestroyed());
    StepFrames(1);
    EXPECT_EQ(manager.GetTexture("a"), nullptr);
    // A count of -1 marks a cleared item. It differs from 0, where the item has no users but is
    // whole and can be retained again.
    EXPECT_EQ(item->retainCount(), -1);
    EXPECT_EQ(item->mainTexture(), nullptr);
    EXPECT_TRUE(texture->IsDestroyed());
    EXPECT_EQ(TextureItem::sItemCount, items - 1);

    manager.ReleaseTexture("a");  // unknown now
    manager.ReleaseTexture("");
    EXPECT_FALSE(manager.gcScheduled());
}

TEST_F(TextureManagerTest, RetainedAgainInTheSameFrameSurvivesTheCleanUp) {
    TextureManager::Item item = PlainItem("a");
    manager.SetTexture(item, false);
    item->Retain();
    manager.ReleaseTexture("a");
    // The count goes from 1 to 0 and back to 1 within one frame. The clean-up must look at the
    // count when it runs, not at the one that scheduled it.
    manager.GetTexture("a")->Retain();
    StepFrames(2);
    EXPECT_EQ(manager.GetTexture("a"), item);
    EXPECT_EQ(item->retainCount(), 1);
    EXPECT_NE(item->mainTexture(), nullptr);
}

TEST_F(TextureManagerTest, ReleasesOfOneFrameShareOneCleanUp) {
    Log::LOG_ENABLED = true;
    TextureManager::sDbg = true;
    // All three are retained once but "c" is not released, so the clean-up below removes 2 and
    // leaves 1.
    for (const char* key : {"a", "b", "c"}) {
        TextureManager::Item item = PlainItem(key);
        manager.SetTexture(item, false);
        item->Retain();
    }
    manager.ReleaseTexture("a");
    manager.ReleaseTexture("b");
    StepFrames(1);
    EXPECT_EQ(manager.count(), 1u);
    EXPECT_EQ(Lines(".GC: removeCount="), 1);
    EXPECT_EQ(Lines("TextureManager[Images].GC: removeCount=2 itemCount=1------------------"), 1);
    // The logged count is the one before the release: it says 1, although the release brings it to
    // 0.
    EXPECT_EQ(Lines("TextureManager[Images].ReleaseTexture: a retainCount=1"), 1);
    EXPECT_EQ(Lines("TextureManager[Images].GC: remove b"), 1);
}

TEST_F(TextureManagerTest, ReleaseDuringTheFrameOfAnEarlierCleanUpWaitsItsOwnFrame) {
    TextureManager::Item a = PlainItem("a"), b = PlainItem("b");
    manager.SetTexture(a, false);
    manager.SetTexture(b, false);
    a->Retain();
    b->Retain();
    manager.ReleaseTexture("a");
    // Releases "b" from inside a frame, the same one in which "a" is cleaned up. It sets its
    // pointer to null afterwards, so that later updates release nothing.
    struct Releaser : engine::Component {
        TextureManager* manager = nullptr;
        void Update() override {
            if (manager) manager->ReleaseTexture("b");
            manager = nullptr;
        }
    };
    engine.CreateObject("releaser").AddComponent<Releaser>().manager = &manager;
    StepFrames(1);
    EXPECT_EQ(manager.GetTexture("a"), nullptr);
    EXPECT_EQ(manager.GetTexture("b"), b) << "released in this frame, cleared in the next";
    StepFrames(1);
    EXPECT_EQ(manager.GetTexture("b"), nullptr);
}

TEST_F(TextureManagerTest, RegisteringASecondItemForAKey) {
    TextureManager::Item first = PlainItem("k");
    // The result is true when the caller's item was exchanged for the one already registered. A
    // free key gives false, and so does registering the same item twice.
    EXPECT_FALSE(manager.SetTexture(first, false));
    EXPECT_FALSE(manager.SetTexture(first, false)) << "already registered";
    first->Retain();

    TextureManager::Item second = PlainItem("k");
    // SetTexture can change the pointer it is given. The copy takes that change, so second still
    // points to the refused item and can be checked.
    TextureManager::Item given = second;
    EXPECT_TRUE(manager.SetTexture(given, false));
    EXPECT_EQ(given, first) << "the caller goes on with the registered item";
    EXPECT_EQ(second->retainCount(), -1) << "the second item is released and cleared";

    TextureManager::Item third = PlainItem("k");
    // With true as the second argument the new item takes the key. The old one keeps its count of
    // 1, as its user still holds it.
    EXPECT_FALSE(manager.SetTexture(third, true));
    EXPECT_EQ(manager.GetTexture("k"), third);
    EXPECT_EQ(first->retainCount(), 1) << "a displaced item is left as it is";

    TextureManager::Item none;
    EXPECT_FALSE(manager.SetTexture(none, false));
    manager.ReplaceTexture("", first);
    manager.ReplaceTexture("k", first);
    EXPECT_EQ(manager.GetTexture("k"), first);
}

TEST_F(TextureManagerTest, ItemClearedByItsOwnReleaseIsNeverHandedOut) {
    TextureManager::Item item = PlainItem("k");
    manager.SetTexture(item, false);
    item->Retain();
    // Released directly, the item falls from 1 to 0 and is cleared at once, without the frame that
    // ReleaseTexture waits. The manager still has it under "k", so GetTexture has to notice the -1
    // and SetTexture has to treat the key as free.
    item->Release();  // the user drops it directly, not through the manager
    ASSERT_EQ(item->retainCount(), -1);
    EXPECT_EQ(manager.GetTexture("k"), nullptr);

    TextureManager::Item fresh = PlainItem("k");
    TextureManager::Item given = fresh;
    EXPECT_FALSE(manager.SetTexture(given, false)) << "the key is free again";
    EXPECT_EQ(given, fresh);
    EXPECT_NE(given->mainTexture(), nullptr);
}

TEST_F(TextureManagerTest, CleanUpLeavesAnItemThatTookTheKeyAfterTheRelease) {
    TextureManager::Item old = PlainItem("k");
    manager.SetTexture(old, false);
    old->Retain();
    manager.ReleaseTexture("k");
    TextureManager::Item fresh = PlainItem("k");
    // The fresh item also has a count of 0. A clean-up that went by key and count alone would take
    // it for the released one and destroy a texture that is about to be used.
    manager.ReplaceTexture("k", fresh);  // not yet retained by its loader's caller
    StepFrames(1);
    EXPECT_EQ(manager.GetTexture("k"), fresh);
    EXPECT_NE(fresh->mainTexture(), nullptr);
}

TEST_F(TextureManagerTest, OpaqueTextureIsChromaPacked) {
    auto texture = MakeTexture(5, 3, TextureFormat::RGB24);  // odd both ways
    const std::vector<uint8_t> raw = texture->GetRawTextureData();
    // The third argument asks for packing. The last one marks the given texture as a resource, yet
    // canDestroy is true, because after packing the item holds textures it made itself.
    auto item = std::make_shared<TextureItem>("photo", texture, true, false, true);
    EXPECT_EQ(item->shaderName(), "ChromaPack/Opaque");
    EXPECT_TRUE(item->canDestroy()) << "the item made its own textures";
    WaitForItem(*item);

    // Packs the same bytes a second time to have planes to compare with. It is waited for without
    // stepping frames, so the packing does not depend on the engine's loop.
    ChromaPack reference(5, 3, raw);
    while (reference.keepWaiting()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto luma = item->mainTexture();
    const auto chroma = item->secondTexture();
    ASSERT_NE(luma, nullptr);
    ASSERT_NE(chroma, nullptr);
    EXPECT_EQ(luma->format(), TextureFormat::Alpha8);
    // Odd sizes are rounded down to even ones, 5 x 3 to 4 x 2, and the chroma plane has half of
    // each side, 2 x 1.
    EXPECT_EQ(luma->width(), 4);
    EXPECT_EQ(luma->height(), 2);
    EXPECT_EQ(chroma->format(), TextureFormat::RGBA4444);
    EXPECT_EQ(chroma->width(), 2);
    EXPECT_EQ(chroma->height(), 1);
    for (const auto& each : {luma, chroma}) {
        EXPECT_FALSE(each->isReadable());
        EXPECT_FALSE(each->mipChain());
        EXPECT_TRUE(each->linear());
        EXPECT_EQ(each->wrapMode, engine::TextureWrapMode::Clamp);
    }
    const auto lumaPlane = reference.lumaPlane();
    const auto chromaPlane = reference.chromaPlane();
    EXPECT_EQ(luma->uploadedData(), std::vector<uint8_t>(lumaPlane.begin(), lumaPlane.end()));
    EXPECT_EQ(chroma->uploadedData(), std::vector<uint8_t>(chromaPlane.begin(), chromaPlane.end()));
    EXPECT_FALSE(texture->IsDestroyed()) << "the given texture is its loader's to destroy";
    EXPECT_EQ(texture->name, "photo");

    item->Clear();
    EXPECT_TRUE(luma->IsDestroyed());
    EXPECT_TRUE(chroma->IsDestroyed());
}

TEST_F(TextureManagerTest, OtherFormatsAndTinyTexturesAreNotPacked) {
    auto rgba = MakeTexture(4, 4, TextureFormat::RGBA32);
    // An RGBA32 texture is not packed even when compression is asked for. The item makes a copy
    // without CPU-side pixels and leaves the given texture as it was.
    TextureItem copied("a", rgba, true, false, false);
    EXPECT_FALSE(copied.compressing());
    EXPECT_NE(copied.mainTexture(), rgba);
    EXPECT_EQ(copied.shaderName(), "UI/Default");
    EXPECT_EQ(copied.mainTexture()->format(), TextureFormat::RGBA32);
    EXPECT_FALSE(copied.mainTexture()->isReadable()) << "the copy keeps no CPU-side pixels";
    EXPECT_EQ(copied.mainTexture()->uploadedData(), rgba->GetRawTextureData());

    // A width of 1, rounded down to an even number, would leave no columns to pack, so the item
    // keeps the given texture.
    auto thin = MakeTexture(1, 8, TextureFormat::RGB24);
    TextureItem kept("b", thin, true, false, true);
    EXPECT_FALSE(kept.compressing());
    EXPECT_EQ(kept.mainTexture(), thin);
    EXPECT_EQ(kept.secondTexture(), nullptr);
    EXPECT_FALSE(kept.canDestroy()) << "a resource the item kept is not its to destroy";
    kept.Clear();
    EXPECT_FALSE(thin->IsDestroyed());

    EXPECT_THROW(TextureItem("", thin, false, false, false), std::invalid_argument);
    try {
        TextureItem("c", nullptr, false, false, false);
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid texture");
    }
}

TEST_F(TextureManagerTest, FailedPackStillFinishesTheItem) {
    auto texture = MakeTexture(4, 4, TextureFormat::RGB24);
    texture->Apply(false, true);  // no longer readable: nothing to pack
    TextureItem item("a", texture, true, false, false);
    // No frame has been stepped, so the failure finishes the item within its constructor. It falls
    // back to the given texture instead of having none.
    EXPECT_FALSE(item.keepWaiting()) << "nobody waits for it forever";
    EXPECT_EQ(item.mainTexture(), texture);
    EXPECT_GE(Lines("ChromaPack needs a readable texture"), 1);

    int calls = 0;
    // Calling Compress directly shows what it owes its caller on failure: exactly one callback,
    // with two null textures, and here before it returns.
    ChromaPack::Compress(MakeTexture(4, 4, TextureFormat::RGBA32), false,
                         [&](std::shared_ptr<Texture2D> luma, std::shared_ptr<Texture2D> chroma) {
                             ++calls;
                             EXPECT_EQ(luma, nullptr);
                             EXPECT_EQ(chroma, nullptr);
                         });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Lines("ChromaPack does not support transparent texture."), 1);
}

TEST_F(TextureManagerTest, ItemClearedWhilePackingDropsThePackedTextures) {
    auto item = std::make_shared<TextureItem>("a", MakeTexture(64, 64, TextureFormat::RGB24), true, false, false);
    // The pack may end after this. Its textures must then not be put into the cleared item, which
    // would hold them with nobody left to release them.
    item->Clear();
    EXPECT_EQ(item->retainCount(), -1);
    WaitForItem(*item);
    EXPECT_EQ(item->mainTexture(), nullptr);
    EXPECT_EQ(item->secondTexture(), nullptr);

    auto gone = std::make_unique<TextureItem>("b", MakeTexture(64, 64, TextureFormat::RGB24), true, false, false);
    // Here the item itself is gone before its result is handed over. Stepping on gives a late
    // result the chance to arrive, and it must not touch the deleted item.
    gone.reset();
    StepFrames(5);  // the pack finishes for nobody
}

TEST_F(TextureManagerTest, MaterialFollowsTheShaderAndGreyscale) {
    TextureItem plain("a", MakeTexture(4, 4, TextureFormat::RGBA32), true, false, false);
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Old");
    // Keeps the first material alive, so that a new one cannot be created at the same address and
    // pass for the old one.
    const auto old = material;
    plain.UpdateMaterial(material, true);
    EXPECT_NE(material, old);
    EXPECT_EQ(material->shaderName, "UI/GreyScale");
    plain.UpdateMaterial(material, false);
    EXPECT_EQ(material->shaderName, "UI/Default");

    auto packed = std::make_shared<TextureItem>("b", MakeTexture(4, 4, TextureFormat::RGB24), true, false, false);
    WaitForItem(*packed);
    packed->UpdateMaterial(material, true);
    // A packed item needs its own shader to put the two textures together, so greyscale is a
    // keyword on that shader. The plain item above switches to another shader instead.
    EXPECT_EQ(material->shaderName, "ChromaPack/Opaque");
    EXPECT_TRUE(material->IsKeywordEnabled("GREYSCALE"));
    EXPECT_EQ(material->GetTexture("_SecondTex"), packed->secondTexture());
    packed->UpdateMaterial(material, false);
    EXPECT_FALSE(material->IsKeywordEnabled("GREYSCALE"));

    TextureItem target("c", MakeTexture(1, 1, TextureFormat::RGB24), false, false, false);
    // In spite of the name, the copying goes from packed into its argument, as the checks on
    // target show.
    packed->CopyFrom(target);
    EXPECT_EQ(target.key(), "b");
    EXPECT_EQ(target.shaderName(), "ChromaPack/Opaque");
    EXPECT_EQ(target.secondTexture(), packed->secondTexture());
}

TEST_F(TextureManagerTest, PendingCleanUpOutlivesItsManager) {
    auto owned = std::make_unique<TextureManager>("Gone");
    TextureManager::Item item = PlainItem("a");
    owned->SetTexture(item, false);
    // The item was never retained, so its count is already 0. The release schedules a clean-up all
    // the same.
    owned->ReleaseTexture("a");
    EXPECT_TRUE(owned->gcScheduled());
    // The clean-up is still pending when its manager is deleted. The frames below must pass
    // without it reaching for the manager.
    owned.reset();
    StepFrames(2);
}
