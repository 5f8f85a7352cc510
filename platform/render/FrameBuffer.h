#pragma once
// The pixels of one drawn frame read back from the GPU: 32-bit ARGB, rows top first, for
// the tests, the image files and the script's frames.
#include <cstdint>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace render {

class FrameBuffer {
public:
    FrameBuffer(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // The contents are undefined until the next frame is drawn.
    void Resize(int width, int height);

    uint32_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

    engine::Color32 PixelAt(int x, int y) const;
    // Takes RGBA bytes with the bottom row first, as OpenGL reads them.
    void SetFromBottomUpRgba(const uint8_t* rgba);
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
    // RGBA bytes, bottom row first, to RGB rows top first.
    static std::vector<uint8_t> BottomUpRgbaToRgb(const uint8_t* rgba, int width, int height);

private:
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};

}  // namespace render
