#pragma once
// Smooths the stair-stepped edges of the drawn world after it is rasterised: a pixel
// whose brightness differs sharply from a neighbour's is blended towards its
// neighbours, so edges take intermediate colours. One pass over the frame, done in
// the renderer, so the window and the PNG frames show the same smoothed pixels.
#include <cstdint>
#include <vector>

namespace render {

class FrameBuffer;

class EdgeSmoothing {
public:
    // Brightness difference (0..255) to a neighbour from which a pixel is on an edge.
    static constexpr int kContrast = 24;

    // Smooths pixels [x0, x1) x [y0, y1) of the frame; returns how many it changed.
    int Apply(FrameBuffer& frame, int x0, int y0, int x1, int y1);

private:
    std::vector<uint8_t> luma_;
    std::vector<uint8_t> mask_;
    std::vector<uint32_t> rows_;  // the original pixels of three rows around the current one
};

}  // namespace render
