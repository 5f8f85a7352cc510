/*
 * Keeps one byte per texel saying whether it is covered, and carries clears over to the texture's
 * alpha. Until the first draw only the bytes change, and the pending upload builds the pixels from
 * them; afterwards ClearDisc writes both, and its caller hands the collected rectangle to Upload.
 * One index serves both buffers, so their width and row order must stay the same.
 */
#include "luckydraw/ScratchCover.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/engine/Texture2D.h"

namespace {
constexpr size_t kAlpha = 3;  // the alpha byte of an RGBA32 texel
}

ScratchCover::ScratchCover(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      covered_(std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(width_) * height_, uint8_t{1})),
      texture_(std::make_shared<engine::Texture2D>(width_, height_, engine::TextureFormat::RGBA32)) {
    texture_->name = "scratch mask";
    texture_->wrapMode = engine::TextureWrapMode::Clamp;
    // The callback holds the byte vector and not this object, so it stays valid if the cover goes
    // first, and it sees the clears made up to the moment it runs.
    texture_->SetPendingUpload(
        [covered = covered_] {
            std::vector<uint8_t> rgba(covered->size() * 4);
            for (size_t i = 0; i < covered->size(); ++i) {
                rgba[i * 4 + 0] = kCover.r;
                rgba[i * 4 + 1] = kCover.g;
                rgba[i * 4 + 2] = kCover.b;
                rgba[i * 4 + kAlpha] = (*covered)[i] ? kCover.a : 0;
            }
            return rgba;
        },
        true);
}

int ScratchCover::ClearDisc(int xCenter, int yCenter, int radius, engine::TexelRect& changed) {
    const std::span<uint8_t> drawn =
        texture_->hasPendingUpload() ? std::span<uint8_t>() : texture_->GetRawTextureDataForWriting();
    std::vector<uint8_t>& covered = *covered_;
    int cleared = 0;
    const int x0 = std::max(xCenter - radius, 0), x1 = std::min(xCenter + radius, width_ - 1);
    for (int x = x0; x <= x1; ++x) {
        const int dx = x - xCenter;
        // Half the disc's height in this column, rounded up: radius 10 gives 10 at the centre, 8
        // at dx 6, 5 at dx 9 and 0 at the rim. Radius 0 clears just the centre texel.
        const int h = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(radius * radius - dx * dx))));
        const int y0 = std::max(yCenter - h, 0), y1 = std::min(yCenter + h, height_ - 1);
        for (int y = y0; y <= y1; ++y) {
            const size_t at = static_cast<size_t>(y) * width_ + x;
            // Overlapping discs meet texels that are already clear; skipping them counts each
            // texel once.
            if (!covered[at]) continue;
            covered[at] = 0;
            if (!drawn.empty()) drawn[at * 4 + kAlpha] = 0;
            ++cleared;
        }
    }
    changed = changed.Union({xCenter - radius, yCenter - radius, 2 * radius + 1, 2 * radius + 1});
    return cleared;
}

bool ScratchCover::ClearTexel(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    // The bounds stay local, so a caller that wants the texel shown has to call Upload itself.
    engine::TexelRect changed;
    return ClearDisc(x, y, 0, changed) > 0;
}

void ScratchCover::Upload(const engine::TexelRect& changed) {
    if (!texture_->hasPendingUpload()) texture_->ApplyRegion(changed);
}
