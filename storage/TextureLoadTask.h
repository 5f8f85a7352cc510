#pragma once
// Loads an image file (PNG or JPEG) through the legacy loader into a texture item of the
// texture manager, compressed when asked (the loaded texture is destroyed once the item
// no longer needs it). Two loads of the same file share one run and receive the same
// item; a load that fails calls back with no item, so a caller never waits for ever.
#include <functional>
#include <memory>
#include <string>

#include "storage/TextureManager.h"
#include "tasks/WWWAsyncTask.h"

namespace storage {

class TextureLoadTask : public tasks::WWWAsyncTask {
public:
    static constexpr const char* kFileScheme = "file://";

    using Item = TextureManager::Item;
    // `item` is null when the file could not be loaded or decoded.
    using LoadAction = std::function<void(Item item, bool isDuplicatedTask)>;

    // A path beginning with "/" becomes a file:// URL, the task's key. Throws
    // std::invalid_argument("Invalid key.") for an empty key.
    TextureLoadTask(std::string key, const std::string& filePath, bool compress = true, bool forceOpaque = false,
                    bool readableIfNoCompress = false, LoadAction onLoadAction = nullptr);

    const std::string& key() const { return mKey; }
    // Adds the task to the scheduler (not unique: a second load of the file rides along).
    void StartLoad();

    engine::Routine OnWWWDone(std::shared_ptr<engine::LegacyWebLoader> loader, std::string error) override;

private:
    static std::string UrlOf(const std::string& filePath);
    // The decoded image, readable as the options ask; none (with the reason) on failure.
    std::shared_ptr<engine::Texture2D> Decode(const std::vector<uint8_t>& bytes, std::string& error) const;
    void Deliver(const Item& item);

    LoadAction mOnLoadAction;
    std::string mKey;
    bool mCompress;
    bool mForceOpaque;
    bool mReadableIfNoCompress;
};

}  // namespace storage
