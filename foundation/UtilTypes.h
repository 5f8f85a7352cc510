#pragma once
// Value types the utilities work on: the engine's vector, colour and rectangle types
// (textures and materials are the engine's Texture2D and Material).
#include "platform/engine/MathTypes.h"
#include "platform/engine/Rect.h"

namespace foundation {

using Vector2 = engine::Vector2;
using Color = engine::Color;      // channels in 0..1
using Color32 = engine::Color32;  // channels in 0..255
using Rect = engine::Rect;        // corner and size

}  // namespace foundation
