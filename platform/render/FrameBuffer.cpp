/*
 * Owns an SDL surface and a matching array of float depths, and gives clipped fills,
 * bounds-checked pixel reads and an RGB export on top of them. The constructor and a real size
 * change share one allocation step that replaces both buffers together, so a row index that fits
 * one also fits the other. Pointers taken from the surface, its rows or the depth rows do not
 * outlive a size change.
 */
#include "platform/render/FrameBuffer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/engine/Texture2D.h"

namespace render {

FrameBuffer::FrameBuffer(int width, int height) : width_(width), height_(height) { Allocate(); }

FrameBuffer::~FrameBuffer() { SDL_FreeSurface(surface_); }

void FrameBuffer::Allocate() {
    if (width_ <= 0 || height_ <= 0) {
        throw std::runtime_error("frame size " + std::to_string(width_) + " x " + std::to_string(height_) +
                                 " has no pixels");
    }
    // SDL_FreeSurface accepts null, so the constructor's first pass through here needs no special
    // case.
    SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        throw std::runtime_error("cannot make a " + std::to_string(width_) + " x " + std::to_string(height_) +
                                 " frame: " + SDL_GetError());
    }
    // Blits onto this frame copy; blending is done by our own drawing code.
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    // The cast makes the product size_t before it is multiplied. Depths start at zero, which is
    // not the "farthest" value; ClearDepth sets that.
    depth_.assign(static_cast<size_t>(width_) * height_, 0.0f);
}

void FrameBuffer::Resize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    Allocate();
}

engine::Color32 FrameBuffer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return Unpack(row(y)[x]);
}

uint32_t FrameBuffer::Pack(engine::Color color) { return Pack(engine::Texture2D::ToColor32(color)); }

void FrameBuffer::Fill(uint32_t argb) { FillRect(0, 0, width_, height_, argb); }

void FrameBuffer::FillRect(int x0, int y0, int x1, int y1, uint32_t argb) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    // Filled row by row because the surface pitch may be wider than width_ * 4 bytes.
    for (int y = y0; y < y1; ++y) std::fill(row(y) + x0, row(y) + x1, argb);
}

void FrameBuffer::ClearDepth() { std::fill(depth_.begin(), depth_.end(), -std::numeric_limits<float>::infinity()); }

// Alpha is dropped: 0xff102030 becomes the bytes 10 20 30 in hex, and a 2 x 2 frame gives 12 bytes
// with no row padding.
std::vector<uint8_t> FrameBuffer::ToRgb() const {
    std::vector<uint8_t> rgb(static_cast<size_t>(width_) * height_ * 3);
    uint8_t* out = rgb.data();
    for (int y = 0; y < height_; ++y) {
        const uint32_t* in = row(y);
        for (int x = 0; x < width_; ++x) {
            *out++ = static_cast<uint8_t>(in[x] >> 16);
            *out++ = static_cast<uint8_t>(in[x] >> 8);
            *out++ = static_cast<uint8_t>(in[x]);
        }
    }
    return rgb;
}

}  // namespace render
