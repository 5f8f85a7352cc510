#pragma once
// What a press hit, as a recording names it and a replay checks it: "overlay NAME"
// when an overlay took it, else the path of the widget object under the pointer, else
// "" (nothing).
#include <string>

#include "platform/engine/MathTypes.h"

namespace engine {
class PointerInput;
}
namespace render {
class PointerRouter;
}

namespace app {

std::string PressTarget(const render::PointerRouter& router, const engine::PointerInput& input, engine::Vector2 at);

}  // namespace app
