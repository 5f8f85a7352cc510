#pragma once
// Process-wide settings of the engine's network clients. Server certificates are always
// verified; the only trust setting is an extra certificate-authority file (tests point it
// at their own CA), trusted beside the system's authorities.
#include <filesystem>

namespace engine {

class NetSettings {
public:
    // A PEM file of extra certificate authorities; empty (the default) means the system's
    // authorities only. Any thread.
    static void SetExtraCaFile(std::filesystem::path file);
    static std::filesystem::path extraCaFile();
};

}  // namespace engine
