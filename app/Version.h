#pragma once
// The version of the game executable, as `--version` prints it.
namespace app {

inline constexpr const char* kVersion = "0.1.0";

}  // namespace app
