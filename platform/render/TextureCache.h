#pragma once
// The GPU copies of textures: each texture's last upload in a GL texture (RGBA, 8 bits a
// channel, sampled bilinearly, rows bottom first like the texture's), made at its first
// draw and deleted when it has not been drawn for a while. A texture whose next upload
// changed only a region (Texture2D::ApplyRegion) has only that region sent again.
// Needs the renderer's context current for every call.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/engine/MathTypes.h"

namespace engine {
class Texture2D;
struct Lifetime;
}  // namespace engine

namespace render {

class TextureCache {
public:
    static constexpr uint64_t kKeepFrames = 120;

    struct Texture {
        unsigned id = 0;  // GL texture name
        int width = 0;
        int height = 0;
    };

    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture's last upload on the GPU, or null when it has none (never applied, or
    // destroyed).
    const Texture* Get(const engine::Texture2D& texture);
    // The average texel of the last upload, for surfaces drawn in one colour; worked
    // out once per upload.
    std::optional<engine::Color> Mean(const engine::Texture2D& texture);
    // Call once per drawn frame.
    void EndFrame();
    // Uploads made so far, of whole textures and of changed regions only.
    int fullUploads() const { return fullUploads_; }
    int regionUploads() const { return regionUploads_; }

private:
    struct Entry {
        std::weak_ptr<engine::Lifetime> lifetime;
        int uploadCount = -1;
        uint64_t lastUsed = 0;
        Texture texture;
        int meanUploadCount = -1;
        engine::Color mean;
    };
    std::unordered_map<const engine::Texture2D*, Entry> entries_;
    uint64_t frame_ = 0;
    int fullUploads_ = 0;
    int regionUploads_ = 0;
};

}  // namespace render
