#pragma once
// What a lucky-draw prize shows: its picture, its value and its chance; set in the scene.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Description : public engine::Component {
public:
    engine::Handle<engine::Image> picture;
    engine::Handle<engine::Text> valueText;
    engine::Handle<engine::Text> chanceText;
};
