#pragma once
// Recolours the road, the finish, the tunnel and the background for each level.
#include <memory>
#include <vector>

#include "gameplay/DoubleColor.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace engine {
class Image;
class Material;
class Sprite;
}  // namespace engine

class LevelTheme : public engine::Component {
public:
    std::vector<engine::Color> platformColors;
    std::vector<DoubleColor> transitionColors;
    std::shared_ptr<engine::Material> platformMaterial;
    std::shared_ptr<engine::Material> finishMaterial;
    std::shared_ptr<engine::Material> tunnelMaterial;
    engine::Handle<engine::Image> bgImage;
    std::vector<std::shared_ptr<engine::Sprite>> bgSprList;  // one per platform colour

    void NewTheme();
};
