/*
 * Keeps a decoded ARGB copy of each drawn texture, keyed by the texture's address, and tells by
 * lifetime and upload count whether that copy is still current. Get returns it as it is, patches
 * the region of a single newer upload, or decodes the whole texture again. Mean builds on Get, and
 * EndFrame drops entries that neither has asked for lately.
 */
#include "platform/render/TextureCache.h"

#include "platform/engine/Texture2D.h"
#include "platform/render/FrameBuffer.h"

namespace render {

// The returned pointer stays good while other textures are added, as unordered_map does not move
// its elements, but not past the EndFrame that drops the entry.
const TextureCache::Pixels* TextureCache::Get(const engine::Texture2D& texture) {
    // For example, a 4 x 2 texture at 4 bytes per pixel must have exactly 32 bytes uploaded.
    if (texture.IsDestroyed() || texture.uploadedData().empty()) return nullptr;
    // An upload made before the texture changed size or format cannot be drawn.
    const size_t expected = static_cast<size_t>(texture.width()) * texture.height() *
                            engine::Texture2D::BytesPerPixel(texture.format());
    if (texture.uploadedData().size() != expected) return nullptr;
    Entry& entry = entries_[&texture];
    entry.lastUsed = frame_;
    // A new texture at a freed one's address has its own lifetime.
    const bool sameTexture = !entry.lifetime.expired() && entry.lifetime.lock() == texture.lifetime();
    if (sameTexture && entry.uploadCount == texture.uploadCount()) return &entry.pixels;
    // The next upload of a texture changed in part: only that part is decoded again.
    const engine::TexelRect& region = texture.lastUploadRegion();
    // Only the last upload's region is known. A copy at upload 4 can be patched to 5, but at 6 it
    // has missed a region and needs the full decode.
    if (sameTexture && entry.uploadCount + 1 == texture.uploadCount() && entry.pixels.width == texture.width() &&
        entry.pixels.height == texture.height()) {
        const std::vector<engine::Color32> colors = texture.GetUploadedPixels(region);
        size_t next = 0;
        for (int y = region.y; y < region.yMax(); ++y) {
            uint32_t* row = entry.pixels.argb.data() + static_cast<size_t>(y) * entry.pixels.width;
            for (int x = region.x; x < region.xMax(); ++x) row[x] = FrameBuffer::Pack(colors[next++]);
        }
        entry.uploadCount = texture.uploadCount();
        ++regionDecodes_;
        return &entry.pixels;
    }

    // Decoded through the engine's own texel layouts, on a scratch copy of the upload.
    engine::Texture2D scratch(texture.width(), texture.height(), texture.format());
    // The entry is changed only after this succeeds, so a failed decode is not taken for a current
    // copy and is tried again on the next call.
    if (!scratch.LoadRawTextureData(texture.uploadedData())) return nullptr;
    const std::vector<engine::Color32> colors = scratch.GetPixels();
    entry.lifetime = texture.lifetime();
    entry.uploadCount = texture.uploadCount();
    entry.pixels.width = texture.width();
    entry.pixels.height = texture.height();
    entry.pixels.argb.resize(colors.size());
    ++fullDecodes_;
    for (size_t i = 0; i < colors.size(); ++i) entry.pixels.argb[i] = FrameBuffer::Pack(colors[i]);
    return &entry.pixels;
}

std::optional<engine::Color> TextureCache::Mean(const engine::Texture2D& texture) {
    const Pixels* pixels = Get(texture);
    if (!pixels) return std::nullopt;
    Entry& entry = entries_[&texture];
    if (entry.meanUploadCount == entry.uploadCount) return entry.mean;
    uint64_t sum[4] = {0, 0, 0, 0};
    for (const uint32_t argb : pixels->argb) {
        sum[0] += (argb >> 16) & 0xffu, sum[1] += (argb >> 8) & 0xffu, sum[2] += argb & 0xffu, sum[3] += argb >> 24;
    }
    // Channels are averaged separately, without weighting colour by alpha. Two texels with alpha
    // 255 and 0 sum to 255, times 1/510 gives 0.5.
    const double scale = pixels->argb.empty() ? 0 : 1.0 / (255.0 * static_cast<double>(pixels->argb.size()));
    entry.mean = {static_cast<float>(static_cast<double>(sum[0]) * scale), static_cast<float>(static_cast<double>(sum[1]) * scale),
                  static_cast<float>(static_cast<double>(sum[2]) * scale), static_cast<float>(static_cast<double>(sum[3]) * scale)};
    entry.meanUploadCount = entry.uploadCount;
    return entry.mean;
}

void TextureCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
}

}  // namespace render
