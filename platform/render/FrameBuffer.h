#pragma once
// The pixels of one drawn frame, 32-bit ARGB in an SDL surface with the origin at the
// upper left, and the depth buffer the world is drawn against. The same frame feeds the
// window and the PNG files.
#include <SDL2/SDL_surface.h>

#include <cstdint>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace render {

class FrameBuffer {
public:
    // Throws std::runtime_error with SDL's reason when the surface cannot be made.
    FrameBuffer(int width, int height);
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The contents are undefined until the next frame is drawn.
    void Resize(int width, int height);

    SDL_Surface* surface() const { return surface_; }
    uint32_t* row(int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch); }
    const uint32_t* row(int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
    }
    float* depthRow(int y) { return depth_.data() + static_cast<size_t>(y) * width_; }

    engine::Color32 PixelAt(int x, int y) const;
    void Fill(uint32_t argb);
    void FillRect(int x0, int y0, int x1, int y1, uint32_t argb);  // [x0, x1) x [y0, y1), clipped
    // Every depth value becomes "farther than anything".
    void ClearDepth();
    // Rows top first, three bytes a pixel (for image files).
    std::vector<uint8_t> ToRgb() const;

    static uint32_t Pack(engine::Color32 color) {
        return (uint32_t{color.a} << 24) | (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
    }
    static uint32_t Pack(engine::Color color);
    static engine::Color32 Unpack(uint32_t argb) {
        return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb),
                static_cast<uint8_t>(argb >> 24)};
    }

private:
    void Allocate();
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    std::vector<float> depth_;
};

}  // namespace render
