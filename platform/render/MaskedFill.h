#pragma once
// A plain colour drawn through an alpha mask: each pixel of the rectangle takes the
// colour with its alpha multiplied by the mask's alpha there (sampled bilinearly, the
// mask stretched over the rectangle, v up). Drawn over the frame inside the painter's
// clip.
#include "platform/engine/MathTypes.h"
#include "platform/engine/Rect.h"
#include "platform/render/TextureCache.h"

namespace render {

class Painter;

void DrawMaskedFill(Painter& painter, const TextureCache::Pixels& mask, const engine::Rect& reference,
                    engine::Color color);

}  // namespace render
