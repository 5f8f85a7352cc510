#pragma once
// Turns encoded images (PNG, JPEG and the other formats stb_image reads) into engine
// textures: opaque images become 24-bit RGB, images with an alpha channel 32-bit RGBA.
// The texture is readable, has no mipmaps and holds its rows bottom first, as every
// engine texture does.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/Texture2D.h"

namespace storage {

class TextureDecoder {
public:
    // Throws std::runtime_error naming the image and the decoder's reason when the
    // bytes are no image it can read.
    static std::shared_ptr<engine::Texture2D> Decode(std::span<const uint8_t> bytes, const std::string& name);
    // Reads and decodes a file; the texture is named after the file. Throws
    // std::runtime_error when the file cannot be read or decoded.
    static std::shared_ptr<engine::Texture2D> LoadFile(const std::filesystem::path& path);
};

}  // namespace storage
