#pragma once
// Scenery beside the road that follows the level's theme: every drawn piece under the
// object shows one of the theme's scenery models, picked by its place among them, so a
// theme's fields always look the same. It has no colliders and stays off the road.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace scenes {

struct BackdropLook;

class ThemedScenery : public engine::Component {
public:
    // Takes the look the backdrop shows now.
    void Start() override;
    // Each piece moves out from the road by its model's reach, so the largest model
    // still clears the road's edge.
    void Show(const BackdropLook& look);

private:
    std::vector<engine::Vector3> slots_;  // where the pieces were placed, nearest the road
};

}  // namespace scenes
