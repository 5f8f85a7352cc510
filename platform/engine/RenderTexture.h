#pragma once
// An off-screen 32-bit colour target that textures can be drawn into and whose pixels
// can be read back into a texture: the way to copy a texture whose CPU-side pixels are
// gone. Drawing stretches the source's uploaded pixels over the whole target (nearest
// texel); rows are bottom first, as in textures.
#include <vector>

#include "platform/engine/MathTypes.h"

namespace engine {

class Texture2D;

class RenderTexture {
public:
    RenderTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Draws what `source` last uploaded; a texture never uploaded draws transparent black.
    void Blit(const Texture2D& source);
    // Reads the whole target into `target` (resized to match when needed), which is
    // readable afterwards; Apply() uploads it.
    void ReadPixels(Texture2D& target) const;
    const std::vector<Color32>& pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
};

}  // namespace engine
