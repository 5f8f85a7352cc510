#pragma once
// Plain value types the utilities work on, standing in for the engine's vector, colour,
// rectangle, texture and material types until those exist. The field names follow the
// engine's, so each can be replaced by an alias of the engine type.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace foundation {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

// Channels in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

// Channels in 0..255.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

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
