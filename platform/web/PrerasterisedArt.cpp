// The browser build's interface art: the SVG files were rasterised when the page was
// built (scripts/web, with librsvg on the build machine, at the page's one canvas size)
// into PNG files of the same names in the folder "art-png" beside "art". The page only
// reads them; it carries no SVG renderer.
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/engine/ImageConversion.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/TextResources.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/VectorArt.h"

namespace render {

int VectorArt::LoadShared(float) {
    const std::filesystem::path folder = engine::TextResources::Root() / "art-png";
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    }
    if (error) throw std::runtime_error("art " + folder.string() + ": cannot be listed: " + error.message());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::shared_ptr<engine::Texture2D> texture = engine::ImageConversion::LoadFile(file);
        if (!texture) throw std::runtime_error("art " + file.string() + ": not a PNG picture");
        texture->name = file.stem().string();
        texture->wrapMode = engine::TextureWrapMode::Clamp;
        texture->Apply(false, true);
        engine::SpriteAtlas::Shared().Add(std::make_shared<engine::Sprite>(file.stem().string(), texture));
    }
    return static_cast<int>(files.size());
}

}  // namespace render
