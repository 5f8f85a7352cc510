/*
 * Loads a PNG or JPEG through the legacy loader and turns it into an engine texture. When the base
 * task's loader is done, OnWWWDone decodes the bytes, logs a failure and passes the result to
 * Deliver. Deliver calls this task's action and then those of the duplicates chained behind it, so
 * one decode serves them all. A failed load is delivered too, as a null texture.
 */
#include "tasks/TextureLoadTask.h"

#include <climits>
#include <cstring>
#include <stdexcept>

#include "foundation/Log.h"

// The decoder stays private to this file; only the formats images are shipped in.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace tasks {

TextureLoadTask::TextureLoadTask(std::string key, const std::string& filePath, bool compress, bool forceOpaque,
                                 bool readableIfNoCompress, LoadAction onLoadAction)
    : WWWAsyncTask(UrlOf(filePath)),
      mOnLoadAction(std::move(onLoadAction)),
      mKey(std::move(key)),
      mCompress(compress),
      mForceOpaque(forceOpaque),
      mReadableIfNoCompress(readableIfNoCompress) {
    // The URL has already gone to the base class here; the key serves only to name the texture and
    // its LoadedTexture.
    if (mKey.empty()) throw std::invalid_argument("Invalid key.");
}

// Only a leading slash marks a local path: "/a/b.png" gets the file scheme in front, while a
// string that already has a scheme passes unchanged.
std::string TextureLoadTask::UrlOf(const std::string& filePath) {
    return filePath.rfind('/', 0) == 0 ? kFileScheme + filePath : filePath;
}

void TextureLoadTask::StartLoad() { StartTask(false); }

engine::Routine TextureLoadTask::OnWWWDone(std::shared_ptr<engine::LegacyWebLoader> loader, std::string error) {
    std::shared_ptr<LoadedTexture> texture;
    if (error.empty()) {
        texture = Decode(loader->bytes());
        if (!texture) error = "not a PNG or JPEG image";
    }
    if (!texture) Log::printc("TextureLoadTask: cannot load " + mUrl + ": " + error);
    // A canceled load is still decoded and logged but calls no action, its own or a duplicate's.
    // This co_return is also what makes the function a coroutine.
    if (mCanceled) co_return;
    Deliver(texture);
}

std::shared_ptr<LoadedTexture> TextureLoadTask::Decode(const std::vector<uint8_t>& bytes) const {
    // The decoder takes its length as an int, so a larger buffer must be refused before the cast
    // below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return nullptr;
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels merely reports the file's own
    // count, so the row size must not use it.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) return nullptr;
    // The decoder gives the top row first; textures keep the bottom row first.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> rgba(rowBytes * static_cast<size_t>(height));
    // With a height of 3, decoded row 0 lands at offset 2 * rowBytes and row 2 at offset 0.
    for (int row = 0; row < height; ++row) {
        std::memcpy(rgba.data() + static_cast<size_t>(height - 1 - row) * rowBytes,
                    pixels + static_cast<size_t>(row) * rowBytes, rowBytes);
    }
    stbi_image_free(pixels);
    if (mForceOpaque) {
        // Alpha is the fourth byte of each pixel, hence offsets 3, 7, 11 and so on.
        for (size_t alpha = 3; alpha < rgba.size(); alpha += 4) rgba[alpha] = 255;
    }
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32);
    texture->name = mKey;
    if (!texture->LoadRawTextureData(rgba)) return nullptr;
    // A texture to be compressed must stay readable, so the compress flag overrides a false
    // mReadableIfNoCompress.
    const bool readable = mCompress || mReadableIfNoCompress;
    texture->Apply(false, !readable);

    auto loaded = std::make_shared<LoadedTexture>();
    loaded->key = mKey;
    loaded->texture = std::move(texture);
    loaded->compress = mCompress;
    loaded->forceOpaque = mForceOpaque;
    return loaded;
}

void TextureLoadTask::Deliver(const std::shared_ptr<const LoadedTexture>& texture) {
    if (mOnLoadAction) mOnLoadAction(texture, false);
    // Each duplicate links to the next one. All receive the same shared texture, with the flag
    // true to tell them from the task that did the loading.
    for (std::shared_ptr<AsyncTask> each = duplicatedTask(); each; each = each->duplicatedTask()) {
        auto* duplicate = dynamic_cast<TextureLoadTask*>(each.get());
        if (!duplicate) break;
        if (duplicate->mOnLoadAction) duplicate->mOnLoadAction(texture, true);
    }
}

}  // namespace tasks
