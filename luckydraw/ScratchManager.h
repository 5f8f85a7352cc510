#pragma once
// A stand-alone scratch-card stage (the tab does not use it): it makes a card from its
// template above the stage and slides it into place, and on closing the rewards slides
// the card away below and brings in a new one.
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace engine {
class GameObject;
}

class ScratchManager : public engine::Component {
public:
    static constexpr float kEnterHeight = 12;
    static constexpr float kLeaveDepth = 10;
    static constexpr float kEnterDelay = 0.5f;
    static constexpr float kSlideSeconds = 2;
    static constexpr float kSlideRate = 0.5f;

    // Set by the scene.
    engine::Template cardTemplate;
    engine::Handle<engine::GameObject> cardParent;
    engine::Handle<engine::GameObject> winPanel;

    engine::Handle<engine::GameObject> currentCard;

    void Start() override;
    void CloseRewards();

private:
    void MakeCard();
    // Moves `card` each frame a share 0.5 * t of the way to `target` (local units).
    engine::Routine Slide(engine::Handle<engine::GameObject> card, engine::Vector3 target, float delay);
};
