#pragma once
// Which part of a filled Image shows: a bar along an axis or a sweep around a centre,
// starting at the fill origin and covering the fill amount.
#include "platform/engine/Image.h"

namespace render {

struct FillMask {
    engine::Image::FillMethod method = engine::Image::FillMethod::Horizontal;
    int origin = 0;
    bool clockwise = true;
    float amount = 1;

    static FillMask Of(const engine::Image& image);
    // u and v run 0..1 across the image, v upwards.
    bool Contains(float u, float v) const;
};

}  // namespace render
