/*
 * Stores text and binary assets alike as one byte vector, which text() views without copying.
 */
#include "platform/engine/TextAsset.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::vector<uint8_t> bytes) : name(std::move(name)), mBytes(std::move(bytes)) {}

TextAsset::TextAsset(std::string name, std::string_view text)
    : name(std::move(name)), mBytes(text.begin(), text.end()) {}

std::string_view TextAsset::text() const { return {reinterpret_cast<const char*>(mBytes.data()), mBytes.size()}; }

void TextAsset::Destroy() {
    mBytes.clear();
    // clear() alone keeps the capacity; this asks for the memory back.
    mBytes.shrink_to_fit();
    MarkDestroyed();
}

}  // namespace engine
