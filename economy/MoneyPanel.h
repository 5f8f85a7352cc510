#pragma once
// The money panel of the game scene: the cash and coin counters, drawn from the
// cash-out bridge's cached balances and redrawn whenever the bridge reports an update
// (the panel made last is the bridge's standing listener), each counter opening the
// cash-out SDK's detail screen; and the fly effect that carries a reward to them.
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
class Transform;
}  // namespace engine

class MoneyPanel : public engine::Component {
public:
    static constexpr int kEffectCash = 1;
    static constexpr int kEffectCoin = 2;
    static constexpr float kEffectSeconds = 2.0f;
    static constexpr const char* kNotOpenLog = "bonanza not open";

    // The panel of the loaded game scene, or null.
    inline static engine::Handle<MoneyPanel> s_Instance;

    // Set by the scene.
    engine::Handle<engine::Text> coinText;
    engine::Handle<engine::Text> moneyText;
    engine::Handle<engine::Button> coinBtn;
    engine::Handle<engine::Button> moneyBtn;
    engine::Handle<engine::GameObject> flyCloneEffect;   // cash
    engine::Handle<engine::GameObject> flyCloneEffect3;  // coins
    engine::Handle<engine::GameObject> effectRoot;
    // Bound by the scene, which knows the layers above: the coin sound of the fly effect
    // and whether a level is being played (the gift-card screen waits for its end).
    std::function<void()> playFlySound;
    std::function<bool()> isLevelPlaying;
    // Computed on creation from the screen.
    float targetX = 0;
    float moneyTargetX = 0;

    // The amount text without the currency flag: "#0.00", "#0.0" above 999, and
    // thousands with "k" above 10 000.
    static std::string GetMoneyStr(float gold);
    // The counters' texts from the bridge's cache.
    static std::string CashText();
    static std::string CoinText();

    void UpdateGoldInfo();
    // The bridge's standing listener.
    void UpdateValue(bool bSuccess);
    void SetShow(bool bShow);
    // Both counters: the SDK's detail screen. A menu control: its gift-card screen.
    void OnOpenBonanza();
    void OnOpenBonanza2();
    // Type 1 cash, 2 coins.
    void FlyEffect(engine::Vector3 startPosition, int type, float delay);
    void FlyEffect(int type, float delay);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::GameObject* CloneEffect(int type);
    void Fly(engine::GameObject& clone, int type, float delay);
    engine::Routine FlyRoutine(engine::Handle<engine::GameObject> clone, int type, float delay);
};
