#pragma once
// A soft round shadow on the ground under its object: a dark disc at `groundHeight`,
// fading as the object rises and gone once the object is below the ground (fallen into
// a pit). Cheaper than a shadow map and enough to show where things stand.
#include "platform/engine/Component.h"

namespace engine {

class BlobShadow : public Component {
public:
    float radius = 0.5f;        // world units at scale 1, grows with the object's x-z scale
    float groundHeight = 0;     // world y of the surface it falls on
    float strength = 0.35f;     // darkness right under the object, 0..1
    float fadeHeight = 4;       // height above the ground where it has faded out
};

}  // namespace engine
