/*
 * Fills an in-memory pixel array from a texture's uploaded pixels and copies that array back out
 * into a texture.
 */
#include "platform/engine/RenderTexture.h"

#include <algorithm>

#include "platform/engine/Texture2D.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32{0, 0, 0, 0}) {}

void RenderTexture::Blit(const Texture2D& source) {
    const std::vector<Color32> texels = source.GetUploadedPixels();
    if (texels.empty() || source.width() == 0 || source.height() == 0) {
        std::fill(pixels_.begin(), pixels_.end(), Color32{0, 0, 0, 0});
        return;
    }
    for (int y = 0; y < height_; ++y) {
        // Scales the target row to a source row, rounding down: with 4 source rows over 8 target
        // rows, row 7 gives 7 * 4 / 8 = 3. As y stays below height_, the result stays below the
        // source height. The product is taken in 64 bits so that it cannot overflow int.
        const int sy = static_cast<int>(static_cast<long long>(y) * source.height() / height_);
        for (int x = 0; x < width_; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * source.width() / width_);
            pixels_[static_cast<size_t>(y) * width_ + x] = texels[static_cast<size_t>(sy) * source.width() + sx];
        }
    }
}

void RenderTexture::ReadPixels(Texture2D& target) const {
    if (target.width() != width_ || target.height() != height_ || !target.isReadable()) {
        target.Reinitialize(width_, height_, target.format(), target.mipChain());
    }
    target.SetPixels(pixels_);
}

}  // namespace engine
