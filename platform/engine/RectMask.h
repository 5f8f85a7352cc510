#pragma once
// A window for its children: widgets below an object with a RectMask are drawn only
// inside that object's rectangle (a slot reel's strip scrolls behind its window). It
// needs a RectTransform on the same object; without one it clips nothing.
#include "platform/engine/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
