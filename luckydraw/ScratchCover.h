#pragma once
// The cover of a scratch card: which texels are still covered, and the texture that
// shows it (opaque black, cleared texels transparent). The texture's pixels are made
// from the cover when the renderer first draws it, so a run that draws no frame never
// touches one; once drawn, a clear writes its texels' alpha in place and only the
// changed region is uploaded.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/TexelRect.h"

namespace engine {
class Texture2D;
}

class ScratchCover {
public:
    static constexpr engine::Color32 kCover{0, 0, 0, 255};

    ScratchCover(int width, int height);

    // Clears the texels of the disc of `radius` around (xCenter, yCenter) that are still
    // covered and answers how many; `changed` grows by the disc's bounds.
    int ClearDisc(int xCenter, int yCenter, int radius, engine::TexelRect& changed);
    // Clears one texel when it is inside and still covered; true if it was.
    bool ClearTexel(int x, int y);
    // Shows the clears inside `changed` on the texture (nothing to do before it is drawn).
    void Upload(const engine::TexelRect& changed);

    const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }

private:
    int width_;
    int height_;
    // 1 for a covered texel, rows bottom first; shared with the texture's first upload.
    std::shared_ptr<std::vector<uint8_t>> covered_;
    std::shared_ptr<engine::Texture2D> texture_;
};
