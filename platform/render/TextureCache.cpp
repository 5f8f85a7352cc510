#include "platform/render/TextureCache.h"

#include "platform/engine/Texture2D.h"
#include "platform/render/FrameBuffer.h"

namespace render {

const TextureCache::Pixels* TextureCache::Get(const engine::Texture2D& texture) {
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

    // Decoded through the engine's own texel layouts, on a scratch copy of the upload.
    engine::Texture2D scratch(texture.width(), texture.height(), texture.format());
    if (!scratch.LoadRawTextureData(texture.uploadedData())) return nullptr;
    const std::vector<engine::Color32> colors = scratch.GetPixels();
    entry.lifetime = texture.lifetime();
    entry.uploadCount = texture.uploadCount();
    entry.pixels.width = texture.width();
    entry.pixels.height = texture.height();
    entry.pixels.argb.resize(colors.size());
    double sum[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < colors.size(); ++i) {
        entry.pixels.argb[i] = FrameBuffer::Pack(colors[i]);
        sum[0] += colors[i].r, sum[1] += colors[i].g, sum[2] += colors[i].b, sum[3] += colors[i].a;
    }
    const double scale = colors.empty() ? 0 : 1.0 / (255.0 * static_cast<double>(colors.size()));
    entry.pixels.mean = {static_cast<float>(sum[0] * scale), static_cast<float>(sum[1] * scale),
                         static_cast<float>(sum[2] * scale), static_cast<float>(sum[3] * scale)};
    return &entry.pixels;
}

void TextureCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
}

}  // namespace render
