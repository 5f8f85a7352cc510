#pragma once
// The sky behind a perspective view: a row's colour follows how high above the horizon
// it looks, so the horizon sits where the world's ground meets the sky whatever the
// camera's pitch. At and below the horizon it is the horizon colour (the haze where
// ground ends), from kFullSkyDegrees up the sky colour.
#include "platform/engine/MathTypes.h"

namespace render {

class SkyGradient {
public:
    static constexpr float kFullSkyDegrees = 12;

    // `cameraRotation` turns view directions (+z ahead, +y up) into the world;
    // `tanHalfFov` is the tangent of half the vertical field of view.
    SkyGradient(engine::Quaternion cameraRotation, float tanHalfFov, engine::Color horizon, engine::Color sky);

    // The colour of the view's row at `ndcY`: 1 at the top edge, -1 at the bottom.
    engine::Color RowColor(float ndcY) const;

private:
    engine::Quaternion rotation_;
    float tanHalfFov_;
    engine::Color horizon_;
    engine::Color sky_;
};

}  // namespace render
