#pragma once
// The money panel of the game scene: the cash and coin counters and the fly effect
// that carries a reward to them.
// Placeholder: the cash and coin counters are not built yet (one warning at first use).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

class MoneyPanel : public engine::Component {
public:
    // The panel of the loaded game scene, or null.
    inline static engine::Handle<MoneyPanel> s_Instance;

    // The amount text without the currency flag.
    static std::string GetMoneyStr(float gold);
    // Type 1 cash, 2 coins.
    void FlyEffect(engine::Vector3 startPosition, int type, float delay);
    void FlyEffect(int type, float delay);

    void Awake() override;
    void OnDestroy() override;
};
