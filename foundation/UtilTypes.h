#pragma once
// Value types the utilities work on: the engine's vector and colour types, and plain
// rectangle, texture and material descriptions.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace foundation {

using Vector2 = engine::Vector2;
using Color = engine::Color;      // channels in 0..1
using Color32 = engine::Color32;  // channels in 0..255

// An axis-aligned rectangle given by its corner and size, as the engine's Rect.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
};

enum class TextureFormat {
    Alpha8,  // one byte per texel
    RGB24,   // three bytes per texel: red, green, blue
    RGBA32,  // four bytes per texel: red, green, blue, alpha
};

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

int BytesPerTexel(TextureFormat format);

// A texture as the utilities see it: its texels row by row (the first row at the
// bottom, as the engine stores them) and how it is to be sampled.
struct Texture {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;
    bool mipmaps = false;
    std::vector<uint8_t> pixels;
};

// A material as the utilities set it up: a shader name and textures bound by property.
struct Material {
    std::string shader;
    std::map<std::string, std::shared_ptr<const Texture>> textures;
};

}  // namespace foundation
