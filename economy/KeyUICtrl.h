#pragma once
// The in-level key display: three key icons, lit for the keys collected towards the
// treasure grid, and the key that flies to its icon when one is picked up.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

class KeyUICtrl : public engine::Component {
public:
    static constexpr engine::Vector3 kEffectStart{-200, -800, 0};
    static constexpr float kFollowFactor = 0.1f;
    static constexpr float kArrivedDistance = 1;
    static constexpr float kRedrawSeconds = 0.5f;

    // Set in the scene.
    std::vector<engine::Handle<engine::Image>> keyImageList;
    std::shared_ptr<engine::Sprite> activeKeySpr;
    std::shared_ptr<engine::Sprite> unActiveKeySpr;
    engine::Handle<engine::GameObject> effectKeyObj;

    // Icon i is lit while i is below the keys counted; hides the flying key.
    void UpdateUI();
    // Flies a key to the icon of the key about to be counted.
    void PlayEffect();
    bool IsFlying() const { return flying_; }

    void Update() override;

private:
    bool flying_ = false;
    int target_ = 0;
};
