#pragma once
// Keeps textures loaded at run time (downloaded images, mainly) under text keys, counts
// their users and destroys them one frame after the last user has let go, unless one
// took the item again in the meantime. An item may compress its texture: an opaque
// 24-bit image becomes a luma and a chroma texture (ChromaPack) drawn by
// "ChromaPack/Opaque"; any other image a copy without CPU-side pixels.
//
// A cleared item (count -1, no textures) is never handed out: the manager forgets it
// as soon as it sees it. Main thread only; the chroma pack's worker hands its planes
// back through the pack's atomic flag.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace storage {

class TextureManager {
public:
    // A texture under a key with its use count and the shader that draws it. A wait
    // object: it keeps waiting while it is still compressing.
    class TextureItem : public engine::WaitObject {
    public:
        static constexpr const char* SHADER_DEFAULT = "UI/Default";
        static constexpr const char* SHADER_DEFAULT_GREYSCALE = "UI/GreyScale";
        static constexpr const char* SHADER_CHROMA_PACK24 = "ChromaPack/Opaque";
        static constexpr const char* SHADER_CHROMA_PACK32 = "UI/Default";
        static constexpr const char* kInvalidKey = "Invalid key.";
        static constexpr const char* kInvalidTexture = "Invalid texture";

        // Items made minus items cleared (diagnostics).
        static inline int32_t sItemCount = 0;

        // Throws std::invalid_argument with "Invalid key." or "Invalid texture". With
        // compress set and a texture at least 2 x 2, the item no longer uses `texture`
        // once it has finished compressing; its loader destroys it then.
        TextureItem(std::string key, std::shared_ptr<engine::Texture2D> texture, bool compress, bool forceOpaque,
                    bool fromResource);
        ~TextureItem() override;
        TextureItem(const TextureItem&) = delete;
        TextureItem& operator=(const TextureItem&) = delete;

        const std::shared_ptr<engine::Texture2D>& mainTexture() const { return mMainTexture; }
        const std::shared_ptr<engine::Texture2D>& secondTexture() const { return mSecondTexture; }
        const std::string& key() const { return mKey; }
        const std::string& shaderName() const { return mShaderName; }
        int32_t retainCount() const { return mRetainCount; }
        bool compressing() const { return !mCompressed; }
        bool canDestroy() const { return mCanDestroy; }
        bool cleared() const { return mRetainCount < 0; }
        bool keepWaiting() override { return compressing(); }

        void Retain();
        // One use less (never below 0); at 0 the item clears itself at once.
        void Release();
        // Only at a count of 0 or less, and once: destroys the textures the item owns and
        // sets the count to -1.
        void Clear();
        // Replaces `material` by a new one on the item's shader ("UI/GreyScale" for a
        // greyscale default); a packed item also gets the keyword and the chroma texture.
        void UpdateMaterial(std::shared_ptr<engine::Material>& material, bool greyscale) const;
        // Writes this item's textures, key and shader name into `item`.
        void CopyFrom(TextureItem& item) const;

    private:
        friend class TextureManager;
        void OnPacked(std::shared_ptr<engine::Texture2D> luma, std::shared_ptr<engine::Texture2D> chroma);
        void UseCopy();

        std::shared_ptr<engine::Texture2D> mMainTexture;
        std::shared_ptr<engine::Texture2D> mSecondTexture;
        std::string mKey;
        std::string mShaderName = SHADER_DEFAULT;
        int32_t mRetainCount = 0;
        bool mCompressed = false;
        bool mCanDestroy = false;
        // Reaches the item from a pack that finishes later; empty once the item is gone.
        std::shared_ptr<TextureItem*> mSelf;
    };

    using Item = std::shared_ptr<TextureItem>;

    static inline bool sDbg = false;

    explicit TextureManager(const std::string& name);
    ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // Lookup only; none for an unknown key.
    Item GetTexture(const std::string& key);
    // Registers `item` under its key. When another item already holds the key and
    // canReplace is false, `item` is released, becomes the registered item, and the
    // result is true. Otherwise it is stored (displacing any other, which is left as it
    // is) and the result is false; also false for none and for an item registered already.
    bool SetTexture(Item& item, bool canReplace);
    // One use less; at 0 the item is cleared in the next frame's clean-up unless retained
    // again. An empty or unknown key is ignored.
    void ReleaseTexture(const std::string& key);
    // Stores `item` under `key` (ignored for an empty key); a displaced item is left as it is.
    void ReplaceTexture(const std::string& key, Item item);
    // The clean-up: clears and forgets every released item still unused, that was
    // released before this frame and is still the one under its key.
    void GC();

    const std::string& name() const { return mName; }
    size_t count() const { return mTextures.size(); }
    bool gcScheduled() const { return mGcScheduled; }

private:
    struct Removal {
        std::string key;
        std::weak_ptr<TextureItem> item;
        uint64_t frame = 0;  // the frame it was released in
    };

    // The registered item, or none; a cleared item found there is forgotten.
    Item Find(const std::string& key);
    void ScheduleGC();
    // now: also what was released in this frame (no frames will follow).
    void CleanUp(bool now);

    std::map<std::string, Item> mTextures;
    std::vector<Removal> mTextureToRemove;
    std::string mName;
    bool mGcScheduled = false;
    // Reaches the manager from a posted clean-up; empty once the manager is gone.
    std::shared_ptr<TextureManager*> mSelf;
};

}  // namespace storage
