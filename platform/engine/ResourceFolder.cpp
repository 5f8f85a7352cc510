/*
 * Picks the resource folder from the environment or else from the executable's location, without
 * checking that it exists.
 */
#include "platform/engine/ResourceFolder.h"

#include <cstdlib>

namespace engine {

std::filesystem::path ResourceFolderFor(const char* variable, const std::filesystem::path& executable) {
    if (variable && *variable) return std::filesystem::path(variable);
    // The ".." is folded as text, with no disk access: /opt/bin/../share/lanesweep becomes
    // /opt/share/lanesweep.
    return (executable.parent_path() / ".." / "share" / "lanesweep").lexically_normal();
}

std::filesystem::path FindResourceFolder() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without /proc the working folder stands in for the executable's.
    if (error) executable = std::filesystem::current_path(error) / "lanesweep";
    return ResourceFolderFor(std::getenv(kResourceFolderVariable), executable);
}

}  // namespace engine
