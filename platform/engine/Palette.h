#pragma once
// The game's named colours, read from one JSON file ({"gold": "#ffc629", ...}) so that
// the interface art and the scene data share one palette. The shared palette is the
// file "art/palette.json" under the text-resource root, read on first use.
#include <filesystem>
#include <map>
#include <string>

#include "platform/engine/MathTypes.h"

namespace engine {

class Palette {
public:
    static constexpr const char* kSharedFile = "art/palette.json";

    // Throws std::runtime_error naming the file and the entry at fault.
    static Palette Load(const std::filesystem::path& file);
    static const Palette& Shared();

    // "#rrggbb" or "#rrggbbaa"; false for anything else.
    static bool ParseHex(const std::string& text, Color& out);

    bool Has(const std::string& name) const { return hex_.contains(name); }
    // The colour, or magenta (plainly wrong on screen) for a name not in the palette.
    Color Get(const std::string& name) const;
    // The colour as written in the file, or empty.
    const std::string& Hex(const std::string& name) const;
    const std::map<std::string, std::string>& entries() const { return hex_; }

private:
    std::map<std::string, std::string> hex_;
    std::map<std::string, Color> colors_;
};

}  // namespace engine
