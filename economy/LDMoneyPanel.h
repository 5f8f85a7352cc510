#pragma once
// The money panel of the lucky-draw scene: the same two counters as the game scene's
// panel, taking the bridge's standing listener while the scene lives, and a fly effect
// that moves a particle clone to the counter a tenth of the way each frame.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class LDMoneyPanel : public engine::Component {
public:
    static constexpr float kFlyStep = 0.1f;
    static constexpr float kArriveDistance = 0.1f;

    inline static engine::Handle<LDMoneyPanel> sInstance;

    // Set by the scene.
    engine::Handle<engine::Text> coinText;
    engine::Handle<engine::Text> moneyText;
    engine::Handle<engine::Button> coinBtn;
    engine::Handle<engine::Button> moneyBtn;
    engine::Handle<engine::GameObject> flyCloneEffect;
    // Bound by the scene: a lucky-draw game is spinning, so the SDK's screen waits.
    std::function<bool()> isSpinning;

    // As MoneyPanel::GetMoneyStr.
    static std::string GetMoneyStr(float gold);

    void UpdateGoldInfo();
    void UpdateValue(bool bSuccess);
    void OnOpenBonanza();
    // Type 2 flies to the coin counter, any other to the cash counter.
    void FlyEffect(engine::Vector3 startPosition, int type, float delay);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine FlyRoutine(engine::Handle<engine::GameObject> clone, engine::Vector3 target, float delay);
};
