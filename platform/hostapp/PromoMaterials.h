#pragma once
// The pictures and videos of the simulated cross-promotion adverts, made at start into
// one folder: a PNG or JPEG picture, or a short MP4 video with a tone, for each file name
// the adverts ask for. Each file is drawn from its name, so the same name always gives
// the same picture.
#include <filesystem>
#include <string>

namespace hostapp {

// Makes `folder/name` unless it exists; the kind follows the extension (".png", ".jpg",
// ".mp4"). Throws std::runtime_error for another extension or a file it cannot write.
void MakePromoMaterial(const std::filesystem::path& folder, const std::string& name);

}  // namespace hostapp
