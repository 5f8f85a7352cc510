/*
 * Keeps one entry per texture address and brings its GL copy up to date on request. Get compares
 * the entry's upload count and lifetime with the texture's and then returns the copy as it is,
 * resends one region, or uploads everything. Mean goes through Get first and averages the same
 * upload on the CPU. EndFrame advances the frame counter that Get stamps on entries and deletes
 * those left unused too long.
 */
#include "platform/render/TextureCache.h"

#include <GLES3/gl3.h>

#include <vector>

#include "platform/engine/Texture2D.h"

namespace render {

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture.id);
}

// The pointer leads into the map's entry, so it stays good while other textures are added, but
// only until EndFrame drops that entry.
const TextureCache::Texture* TextureCache::Get(const engine::Texture2D& texture) {
    if (texture.IsDestroyed() || texture.uploadedData().empty()) return nullptr;
    // An upload made before the texture changed size or format cannot be drawn.
    const size_t expected =
        static_cast<size_t>(texture.width()) * texture.height() * engine::Texture2D::BytesPerPixel(texture.format());
    // The refusals up to here come before the entry is stamped, so a texture that can't be drawn
    // ages out like an unused one.
    if (texture.uploadedData().size() != expected) return nullptr;
    // A missing entry is created with an expired lifetime, which sends it on to the full upload.
    Entry& entry = entries_[&texture];
    entry.lastUsed = frame_;
    // A new texture at a freed one's address has its own lifetime.
    const bool sameTexture = !entry.lifetime.expired() && entry.lifetime.lock() == texture.lifetime();
    if (sameTexture && entry.uploadCount == texture.uploadCount()) return &entry.texture;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The next upload of a texture changed in part: only that part is sent again.
    const engine::TexelRect& region = texture.lastUploadRegion();
    // With the entry at upload 7 and the texture at 8, the last region is all that differs. At 9
    // an upload was missed and its region is no longer known, so everything is sent. The size must
    // match because glTexSubImage2D writes into storage allocated earlier.
    if (sameTexture && entry.uploadCount + 1 == texture.uploadCount() && entry.texture.width == texture.width() &&
        entry.texture.height == texture.height()) {
        const std::vector<engine::Color32> colors = texture.GetUploadedPixels(region);
        glBindTexture(GL_TEXTURE_2D, entry.texture.id);
        glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        colors.data());
        entry.uploadCount = texture.uploadCount();
        ++regionUploads_;
        return &entry.texture;
    }

    const std::vector<engine::Color32> colors = texture.GetUploadedPixels();
    if (colors.size() != static_cast<size_t>(texture.width()) * texture.height()) return nullptr;
    // An existing GL name is reused even for a new texture at the same address; glTexImage2D
    // replaces its storage.
    if (!entry.texture.id) glGenTextures(1, &entry.texture.id);
    glBindTexture(GL_TEXTURE_2D, entry.texture.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 colors.data());
    // GL's default minifying filter reads mipmaps, and with only level 0 uploaded the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.lifetime = texture.lifetime();
    entry.uploadCount = texture.uploadCount();
    entry.texture.width = texture.width();
    entry.texture.height = texture.height();
    // A new texture at an old address can reach the same upload count, so the count alone would
    // let the old mean pass as current.
    entry.meanUploadCount = -1;
    ++fullUploads_;
    return &entry.texture;
}

std::optional<engine::Color> TextureCache::Mean(const engine::Texture2D& texture) {
    if (!Get(texture)) return std::nullopt;
    Entry& entry = entries_[&texture];
    if (entry.meanUploadCount == entry.uploadCount) return entry.mean;
    const std::vector<engine::Color32> colors = texture.GetUploadedPixels();
    uint64_t sum[4] = {0, 0, 0, 0};
    for (const engine::Color32 c : colors) sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
    // Two texels with red 255 and 0 sum to 255, times 1/510 gives 0.5. Colours aren't weighted by
    // alpha, so fully transparent texels count as much as others.
    const double scale = colors.empty() ? 0 : 1.0 / (255.0 * static_cast<double>(colors.size()));
    auto mean = [&](int i) { return static_cast<float>(static_cast<double>(sum[i]) * scale); };
    entry.mean = {mean(0), mean(1), mean(2), mean(3)};
    entry.meanUploadCount = entry.uploadCount;
    return entry.mean;
}

// The keys may point to textures already freed; they are only compared as addresses here, never
// followed.
void TextureCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](auto& item) {
        if (frame_ - item.second.lastUsed <= kKeepFrames) return false;
        glDeleteTextures(1, &item.second.texture.id);
        return true;
    });
}

}  // namespace render
