/*
 * Holds the two halves of a keyed texture cache: items that settle into a packed, copied or
 * untouched texture, and the manager that maps keys to them. An item starts compressing in its
 * constructor and reports the end through mCompressed, at once or when ChromaPack calls back.
 * ReleaseTexture lowers the count and queues a weak reference; ScheduleGC posts one clean-up
 * through AsyncTaskScheduler, and CleanUp checks each queued entry again before clearing it. Both
 * classes give their callbacks weak pointers to mSelf, so a callback that comes after their
 * destruction finds nothing to act on.
 */
#include "storage/TextureManager.h"

#include <stdexcept>

#include "foundation/Log.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"
#include "platform/engine/Texture2D.h"
#include "storage/ChromaPack.h"
#include "tasks/AsyncTaskScheduler.h"

namespace storage {

namespace {
constexpr double kBytesToKilobytes = 0.0009765625;

// Returns 0 without an engine, so the frame numbers then compare equal and only a clean-up with
// now set removes an item.
uint64_t CurrentFrame() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine ? engine->frameCount() : 0;
}
}  // namespace

using TextureItem = TextureManager::TextureItem;

// --- items -----------------------------------------------------------------------------

TextureItem::TextureItem(std::string key, std::shared_ptr<engine::Texture2D> texture, bool compress, bool forceOpaque,
                         bool fromResource) {
    // Both checks come before the counter is raised: a constructor that throws leaves no item to
    // clear, so sItemCount would stay too high.
    if (key.empty()) throw std::invalid_argument(kInvalidKey);
    if (!texture) throw std::invalid_argument(kInvalidTexture);
    ++sItemCount;
    texture->name = key;
    mMainTexture = std::move(texture);
    mKey = std::move(key);
    mSelf = std::make_shared<TextureItem*>(this);
    const bool large = mMainTexture->width() >= 2 && mMainTexture->height() >= 2;
    // A resource texture that is kept as it is must not be destroyed by Clear. For example, a 1 x
    // 64 resource with compress set is not large, so mCanDestroy stays false and Clear only drops
    // the reference.
    mCanDestroy = !fromResource || (compress && large);
    if (!compress || !large) {
        mCompressed = true;
        return;
    }
    if (mMainTexture->format() != engine::TextureFormat::RGB24) {
        UseCopy();
        return;
    }
    mShaderName = SHADER_CHROMA_PACK24;
    std::weak_ptr<TextureItem*> self = mSelf;
    ChromaPack::Compress(mMainTexture, forceOpaque,
                         [self](std::shared_ptr<engine::Texture2D> luma, std::shared_ptr<engine::Texture2D> chroma) {
                             // Both tests are needed: lock fails once mSelf is gone, and the
                             // pointer inside is null once the destructor has begun.
                             if (auto item = self.lock(); item && *item) {
                                 (*item)->OnPacked(std::move(luma), std::move(chroma));
                             } else {
                                 // Nobody is left to draw them.
                                 if (luma) luma->Destroy();
                                 if (chroma) chroma->Destroy();
                             }
                         });
}

TextureItem::~TextureItem() {
    if (mSelf) *mSelf = nullptr;
}

void TextureItem::UseCopy() {
    const engine::Texture2D& source = *mMainTexture;
    if (!source.isReadable()) {
        // Nothing to copy from: the item keeps the texture itself.
        engine::Console::Warning("TextureItem " + mKey + ": texture is not readable; kept uncompressed");
        mCompressed = true;
        return;
    }
    auto copy =
        std::make_shared<engine::Texture2D>(source.width(), source.height(), source.format(), false, source.linear());
    copy->name = mKey;
    copy->wrapMode = source.wrapMode;
    copy->filterMode = source.filterMode;
    copy->LoadRawTextureData(source.GetRawTextureData());
    // The pixels must be loaded before Apply, which uploads them and, through its second argument,
    // gives up the readable copy.
    copy->Apply(false, true);
    mMainTexture = std::move(copy);
    mShaderName = SHADER_DEFAULT;
    mCompressed = true;
}

void TextureItem::OnPacked(std::shared_ptr<engine::Texture2D> luma, std::shared_ptr<engine::Texture2D> chroma) {
    // The item was cleared while the pack was running. It takes no textures any more, but
    // mCompressed is still set so that a routine waiting on the item ends.
    if (cleared()) {
        if (luma) luma->Destroy();
        if (chroma) chroma->Destroy();
        mCompressed = true;
        return;
    }
    if (!luma || !chroma) {
        // The pack failed (its reason is on the console): the item still finishes, with
        // the plain copy, so that nobody waits for it forever.
        UseCopy();
        return;
    }
    mMainTexture = std::move(luma);
    mSecondTexture = std::move(chroma);
    mCompressed = true;
}

void TextureItem::Retain() { ++mRetainCount; }

// A count of 1 drops to 0 and clears; a cleared item at -1 passes both tests untouched, so a late
// call changes nothing.
void TextureItem::Release() {
    if (mRetainCount > 0) --mRetainCount;
    if (mRetainCount == 0) Clear();
}

void TextureItem::Clear() {
    if (mRetainCount > 0 || cleared()) return;
    --sItemCount;
    if (mMainTexture && mCanDestroy) mMainTexture->Destroy();
    mMainTexture = nullptr;
    if (mSecondTexture) mSecondTexture->Destroy();
    mSecondTexture = nullptr;
    mRetainCount = -1;
}

void TextureItem::UpdateMaterial(std::shared_ptr<engine::Material>& material, bool greyscale) const {
    if (!mMainTexture) return;
    std::string shader = mShaderName;
    if (greyscale && shader == SHADER_DEFAULT) shader = SHADER_DEFAULT_GREYSCALE;
    material = std::make_shared<engine::Material>(shader);
    if (shader == SHADER_CHROMA_PACK24) {
        ChromaPack::SetGreyscale(*material, greyscale);
        material->SetTexture(ChromaPack::kSecondTextureProperty, mSecondTexture);
    }
}

// The target shares the textures afterwards but keeps its own use count, mCompressed and
// mCanDestroy.
void TextureItem::CopyFrom(TextureItem& item) const {
    item.mMainTexture = mMainTexture;
    item.mSecondTexture = mSecondTexture;
    item.mKey = mKey;
    item.mShaderName = mShaderName;
}

// --- the manager -----------------------------------------------------------------------

TextureManager::TextureManager(const std::string& name)
    : mName("TextureManager[" + name + "]"), mSelf(std::make_shared<TextureManager*>(this)) {}

TextureManager::~TextureManager() { *mSelf = nullptr; }

TextureManager::Item TextureManager::Find(const std::string& key) {
    auto found = mTextures.find(key);
    if (found == mTextures.end()) return nullptr;
    if (!found->second || found->second->cleared()) {
        // Cleared by its own Release: its textures are gone, so it must not be handed out.
        mTextures.erase(found);
        return nullptr;
    }
    return found->second;
}

TextureManager::Item TextureManager::GetTexture(const std::string& key) { return Find(key); }

bool TextureManager::SetTexture(Item& item, bool canReplace) {
    if (!item) return false;
    if (sDbg) {
        const engine::Texture2D* texture = item->mainTexture().get();
        const double kb = texture ? static_cast<double>(texture->GetRawTextureData().size()) * kBytesToKilobytes : 0;
        Log::printc("RetainTexture: key=", item->key(),
                    " format=", texture ? engine::TextureFormatName(texture->format()) : "none", " kb=", kb,
                    " exist=", "True", " sn=", mTextures.size());
    }
    Item registered = Find(item->key());
    if (registered == item) return false;
    if (registered && !canReplace) {
        // The caller's duplicate gives up one use, which clears it at a count of 1 or 0. The
        // caller's pointer then moves to the registered item, whose count is not raised here.
        item->Release();
        item = registered;
        return true;
    }
    mTextures[item->key()] = item;
    return false;
}

void TextureManager::ReleaseTexture(const std::string& key) {
    if (key.empty()) return;
    Item item = Find(key);
    if (!item) return;
    if (sDbg) Log::printc(mName + ".ReleaseTexture: " + key + " retainCount=" + std::to_string(item->retainCount()));
    // Lowers the count directly because Release would clear the item at once, leaving no frame in
    // which another user could take it again.
    if (item->retainCount() > 0) item->mRetainCount--;
    if (item->retainCount() != 0) return;
    mTextureToRemove.push_back({key, item, CurrentFrame()});
    ScheduleGC();
}

void TextureManager::ReplaceTexture(const std::string& key, Item item) {
    if (key.empty()) return;
    mTextures[key] = std::move(item);
}

void TextureManager::ScheduleGC() {
    if (mGcScheduled) return;
    // PostDelayed drops the action when there is no scheduler, which would leave mGcScheduled set
    // and block later clean-ups, so this test comes first.
    if (!tasks::AsyncTaskScheduler::sInstance()) {
        // No frames will run any more: clean up at once.
        CleanUp(true);
        return;
    }
    mGcScheduled = true;
    std::weak_ptr<TextureManager*> self = mSelf;
    tasks::AsyncTaskScheduler::PostDelayed(
        [self] {
            if (auto manager = self.lock(); manager && *manager) (*manager)->GC();
        },
        0);
}

void TextureManager::GC() { CleanUp(false); }

void TextureManager::CleanUp(bool now) {
    // Reset before anything else so that the ScheduleGC call at the end can post the next
    // clean-up.
    mGcScheduled = false;
    if (mTextureToRemove.empty()) return;
    const uint64_t frame = CurrentFrame();
    std::vector<Removal> later;
    int removed = 0;
    for (auto removal = mTextureToRemove.rbegin(); removal != mTextureToRemove.rend(); ++removal) {
        const Item item = removal->item.lock();
        auto found = mTextures.find(removal->key);
        // Only the released item itself goes, and only while nobody took it again.
        if (!item || found == mTextures.end() || found->second != item || item->retainCount() > 0) continue;
        // An item released in frame 10 stays queued when the clean-up runs in frame 10 and goes in
        // frame 11, as 10 >= 11 is false.
        if (!now && removal->frame >= frame) {
            later.push_back(*removal);  // released in this very frame: its frame is still to come
            continue;
        }
        if (sDbg) Log::printc(mName + ".GC: remove " + removal->key);
        item->Clear();
        mTextures.erase(found);
        ++removed;
    }
    // The loop ran from newest to oldest, so the kept entries are reversed again: from A, B, C
    // with A and C kept, later holds C, A and the queue becomes A, C.
    mTextureToRemove.assign(later.rbegin(), later.rend());
    if (sDbg) {
        Log::printc(mName + ".GC: removeCount=" + std::to_string(removed) +
                    " itemCount=" + std::to_string(mTextures.size()) + "------------------");
    }
    // With now set nothing is kept, so the direct CleanUp inside ScheduleGC cannot recurse without
    // end.
    if (!mTextureToRemove.empty()) ScheduleGC();
}

}  // namespace storage
