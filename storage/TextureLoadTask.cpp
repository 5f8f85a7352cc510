/*
 * Loads an image through the web loader, decodes it into a texture, wraps that in a TextureItem
 * and hands the item to the callbacks. OnWWWDone drives the sequence once the download ends,
 * suspending while the item compresses. Deliver then serves this task and the duplicates chained
 * to it with the same item, or with null after a failure.
 */
#include "storage/TextureLoadTask.h"

#include <stdexcept>

#include "foundation/Log.h"
#include "foundation/MaterialUtil.h"
#include "platform/engine/ImageConversion.h"

namespace storage {

TextureLoadTask::TextureLoadTask(std::string key, const std::string& filePath, bool compress, bool forceOpaque,
                                 bool readableIfNoCompress, LoadAction onLoadAction)
    : tasks::WWWAsyncTask(UrlOf(filePath)),
      mOnLoadAction(std::move(onLoadAction)),
      mKey(std::move(key)),
      mCompress(compress),
      mForceOpaque(forceOpaque),
      mReadableIfNoCompress(readableIfNoCompress) {
    if (mKey.empty()) throw std::invalid_argument("Invalid key.");
}

std::string TextureLoadTask::UrlOf(const std::string& filePath) {
    // Matches a slash at position 0 only, so absolute paths get the file scheme and everything
    // else passes through unchanged.
    return filePath.rfind('/', 0) == 0 ? kFileScheme + filePath : filePath;
}

void TextureLoadTask::StartLoad() { StartTask(false); }

engine::Routine TextureLoadTask::OnWWWDone(std::shared_ptr<engine::LegacyWebLoader> loader, std::string error) {
    std::shared_ptr<engine::Texture2D> texture;
    // Decode fills `error` when it fails, so download and decoding failures share the branch
    // below.
    if (error.empty()) texture = Decode(loader->bytes(), error);
    if (!texture) {
        Log::printc("TextureLoadTask: cannot load " + mUrl + ": " + error);
        if (!mCanceled) Deliver(nullptr);
        co_return;
    }
    auto item = std::make_shared<storage::TextureManager::TextureItem>(mKey, texture, mCompress, mForceOpaque, false);
    if (mCompress) {
        // The frame keeps the item alive; the wait only looks at it (GCC 12 releases a
        // shared pointer captured in an awaited temporary once too often).
        const storage::TextureManager::TextureItem* compressing = item.get();
        co_await engine::WaitUntil([compressing] { return !compressing->compressing(); });
        // Compression may have given the item another main texture, which leaves the source
        // without a use. If the item still holds the source, destroying it would break the item.
        if (item->mainTexture() != texture) foundation::MaterialUtil::DestroyTexture(*texture, true);
    }
    // Checked after the wait because the task can be canceled while it is suspended.
    if (mCanceled) co_return;
    Deliver(item);
}

std::shared_ptr<engine::Texture2D> TextureLoadTask::Decode(const std::vector<uint8_t>& bytes,
                                                           std::string& error) const {
    std::shared_ptr<engine::Texture2D> texture;
    try {
        texture = engine::ImageConversion::Decode(bytes, mKey);
    } catch (const std::runtime_error& failure) {
        error = failure.what();
        return nullptr;
    }
    if (mForceOpaque && texture->format() == engine::TextureFormat::RGBA32) {
        std::vector<uint8_t> rgba = texture->GetRawTextureData();
        // Alpha is the fourth byte of each RGBA pixel, so the loop touches bytes 3, 7, 11 and so
        // on.
        for (size_t alpha = 3; alpha < rgba.size(); alpha += 4) rgba[alpha] = 255;
        texture->LoadRawTextureData(rgba);
    }
    // Compression needs the pixels later, so it keeps the texture readable whatever the caller
    // asked. The alpha edit has to come before Apply, which may give up the readable copy.
    const bool readable = mCompress || mReadableIfNoCompress;
    texture->Apply(false, !readable);
    return texture;
}

void TextureLoadTask::Deliver(const Item& item) {
    if (mOnLoadAction) mOnLoadAction(item, false);
    // The flag tells a callback whether it belongs to a duplicate. The walk ends at the first task
    // of another type.
    for (std::shared_ptr<AsyncTask> each = duplicatedTask(); each; each = each->duplicatedTask()) {
        auto* duplicate = dynamic_cast<TextureLoadTask*>(each.get());
        if (!duplicate) break;
        if (duplicate->mOnLoadAction) duplicate->mOnLoadAction(item, true);
    }
}

}  // namespace storage
