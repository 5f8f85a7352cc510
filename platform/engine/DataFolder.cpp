/*
 * Picks the data folder from XDG_DATA_HOME, then HOME, then the working directory, treating an
 * empty variable as unset; nothing is created on disk.
 */
#include <cstdlib>

#include "platform/engine/KeyValueStore.h"

namespace engine {

std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "lanesweep";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "lanesweep";
    }
    return std::filesystem::current_path() / "lanesweep-data";
}

}  // namespace engine
