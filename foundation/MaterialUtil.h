#pragma once
// Texture and material operations: rendering modes of the standard shader, releasing
// and destroying textures, copies of readable and non-readable textures. Saving a
// texture as an image file is storage::TextureFileSaver's.
#include <memory>

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace foundation {

class MaterialUtil {
public:
    enum class RenderingMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

    // Blend factors as the shaders read them.
    static constexpr int kBlendZero = 0;
    static constexpr int kBlendOne = 1;
    static constexpr int kBlendSrcAlpha = 5;
    static constexpr int kBlendOneMinusSrcAlpha = 10;
    static constexpr int kCutoutQueue = 2450;
    static constexpr int kTransparentQueue = 3000;

    static void SetMaterialRenderingMode(engine::Material& material, RenderingMode mode);

    // For a readable texture, releases its pixel data first; then destroys it.
    static void DestroyTexture(engine::Texture2D& texture, bool readable);
    // A readable texture larger than 1 x 1 becomes 1 x 1 in the one-byte alpha format,
    // uploaded without CPU data.
    static void DoReleaseTextureData(engine::Texture2D& texture, bool readable);
    // Same size and format, no mipmaps, linear, the raw data copied and uploaded; CPU
    // data kept only when dstReadable. None (with an error) for a texture not readable.
    static std::shared_ptr<engine::Texture2D> CopyTexture(const engine::Texture2D& texture, bool dstReadable);
    // Copies a texture whose CPU data is gone: draws it into a temporary 32-bit render
    // target and reads that back into a new 24-bit (or, with hasAlpha, 32-bit) texture.
    static std::shared_ptr<engine::Texture2D> CopyNonReadableTexture(const engine::Texture2D& texture, bool hasAlpha,
                                                                     bool dstReadable);
};

}  // namespace foundation
