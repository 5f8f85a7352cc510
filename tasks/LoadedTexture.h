#pragma once
// A texture loaded at run time under its key: 8-bit RGBA pixels, rows from the top,
// with the load's compress and force-opaque choices.
#include <cstdint>
#include <string>
#include <vector>

namespace tasks {

class LoadedTexture {
public:
    std::string key;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
    bool compress = false;
    bool forceOpaque = false;  // every alpha is 255
    // Whether the pixels stay readable after upload (compressed or asked for).
    bool readable = false;
};

}  // namespace tasks
