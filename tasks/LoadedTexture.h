#pragma once
// A texture loaded at run time under its key, with the load's compress and force-opaque
// choices. It stands where the texture manager's item will take over (use counts,
// chroma packing); until then the loader hands this out.
#include <memory>
#include <string>

#include "platform/engine/Texture2D.h"

namespace tasks {

class LoadedTexture {
public:
    std::string key;
    // RGBA32, uploaded; readable only when the load asked for it (compress, or
    // readableIfNoCompress).
    std::shared_ptr<engine::Texture2D> texture;
    bool compress = false;
    bool forceOpaque = false;  // every alpha is 255
};

}  // namespace tasks
