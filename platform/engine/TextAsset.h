#pragma once
// A text or binary asset: a name and its bytes, as a bundle or a data asset hands it out.
// Destroy() frees the bytes, for a bundle unloaded together with its loaded objects.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

class TextAsset : public engine::Object {
public:
    TextAsset(std::string name, std::vector<uint8_t> bytes);
    TextAsset(std::string name, std::string_view text);

    std::string name;

    const std::vector<uint8_t>& bytes() const { return mBytes; }
    // The bytes read as UTF-8 text; valid while the asset lives and is not destroyed.
    std::string_view text() const;

    void Destroy();

private:
    std::vector<uint8_t> mBytes;
};

}  // namespace engine
