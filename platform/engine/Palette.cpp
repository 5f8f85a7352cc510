/*
 * Turns a JSON object of colour names into two maps with the same keys, one holding the text as
 * written and one the parsed colour. Loading stops with an exception at the first bad entry, so a
 * loaded palette holds nothing that failed to parse. Looking up an unknown name gives a fallback
 * value instead of an error.
 */
#include "platform/engine/Palette.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/TextResources.h"

namespace engine {

namespace {
constexpr Color kMissing{1, 0, 1, 1};
}  // namespace

bool Palette::ParseHex(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1, so the six-digit form, which fills only three channels, comes out opaque.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int value = 0;
        for (size_t j = i; j < i + 2; ++j) {
            const char ch = text[j];
            int digit = -1;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            if (digit < 0) return false;
            // Two digits build one byte: "c6" gives 12 * 16 + 6 = 198, stored as 198 / 255, about
            // 0.776.
            value = value * 16 + digit;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

Palette Palette::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("palette " + file.string() + ": cannot be read");
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error("palette " + file.string() + ": " + error.what());
    }
    if (!document.is_object()) throw std::runtime_error("palette " + file.string() + ": not a JSON object");
    Palette palette;
    for (const auto& [name, value] : document.items()) {
        Color color;
        if (!value.is_string() || !ParseHex(value.get<std::string>(), color)) {
            throw std::runtime_error("palette " + file.string() + ": \"" + name + "\" is not a colour \"#rrggbb\"");
        }
        palette.hex_[name] = value.get<std::string>();
        palette.colors_[name] = color;
    }
    return palette;
}

const Palette& Palette::Shared() {
    // Loaded once; if Load throws, the static stays uninitialised and the next call tries again.
    static const Palette shared = Load(TextResources::Root() / kSharedFile);
    return shared;
}

Color Palette::Get(const std::string& name) const {
    const auto found = colors_.find(name);
    return found == colors_.end() ? kMissing : found->second;
}

const std::string& Palette::Hex(const std::string& name) const {
    // Static, because the reference returned for an unknown name must outlive the call.
    static const std::string none;
    const auto found = hex_.find(name);
    return found == hex_.end() ? none : found->second;
}

}  // namespace engine
