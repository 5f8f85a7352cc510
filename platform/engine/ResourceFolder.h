#pragma once
// Where the game's shipped files (tables, art, scripts) live. The folder named by
// LANESWEEP_DATA when that is set; otherwise share/lanesweep beside the folder of the
// running executable, which is where an install puts them (P/bin/lanesweep and
// P/share/lanesweep). A build folder holds a link of that name to the source tree's
// data/, so its bin/ programs find the same way. No path is compiled in.
#include <filesystem>

namespace engine {

inline constexpr const char* kResourceFolderVariable = "LANESWEEP_DATA";

// The folder for a given LANESWEEP_DATA value (null or empty: unset) and executable.
std::filesystem::path ResourceFolderFor(const char* variable, const std::filesystem::path& executable);

// The folder for this process: its environment and /proc/self/exe.
std::filesystem::path FindResourceFolder();

}  // namespace engine
