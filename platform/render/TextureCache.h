#pragma once
// The uploaded pixels of textures, decoded once per upload into 32-bit ARGB for
// drawing, and forgotten when a texture has not been drawn for a while. A texture whose
// next upload changed only a region (Texture2D::ApplyRegion) has only that region
// decoded again.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace engine {
class Texture2D;
struct Lifetime;
}  // namespace engine

namespace render {

class TextureCache {
public:
    static constexpr uint64_t kKeepFrames = 120;

    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> argb;  // straight alpha, rows bottom first like the texture's
    };

    // The texture's last upload, or null when it has none (never applied, or destroyed).
    const Pixels* Get(const engine::Texture2D& texture);
    // The average texel of the last upload, for surfaces drawn in one colour; worked
    // out once per upload.
    std::optional<engine::Color> Mean(const engine::Texture2D& texture);
    // Call once per drawn frame.
    void EndFrame();
    // Decodes made so far, of whole textures and of changed regions only.
    int fullDecodes() const { return fullDecodes_; }
    int regionDecodes() const { return regionDecodes_; }

private:
    struct Entry {
        std::weak_ptr<engine::Lifetime> lifetime;
        int uploadCount = -1;
        uint64_t lastUsed = 0;
        Pixels pixels;
        int meanUploadCount = -1;
        engine::Color mean;
    };
    std::unordered_map<const engine::Texture2D*, Entry> entries_;
    uint64_t frame_ = 0;
    int fullDecodes_ = 0;
    int regionDecodes_ = 0;
};

}  // namespace render
