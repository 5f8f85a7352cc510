#pragma once
// Saving a texture as a JPEG or PNG file: encoded on the main thread, written on a
// worker by an AsyncFileSaver.
#include <filesystem>
#include <memory>

#include "platform/engine/Routine.h"

namespace engine {
class Texture2D;
}

namespace storage {

class TextureFileSaver {
public:
    static constexpr int kDefaultJpgQuality = 90;

    // Routines: encode the texture (which must be readable) and write the file with an
    // AsyncFileSaver, waiting until it is written. A texture that cannot be encoded or
    // a failed write is reported on the console; nothing is raised.
    static engine::Routine SaveTextureToJPG(std::shared_ptr<engine::Texture2D> texture, std::filesystem::path savePath,
                                            int quality = kDefaultJpgQuality);
    static engine::Routine SaveTextureToPNG(std::shared_ptr<engine::Texture2D> texture, std::filesystem::path savePath);
};

}  // namespace storage
