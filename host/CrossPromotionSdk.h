#pragma once
// The cross-promotion component: made on the first read of Instance(), on its own
// surviving scene object.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class CrossPromotionSdk : public engine::Component {
public:
    static constexpr const char* kObjectName = "CrossPromotionSdk";

    // The component, made on first use; null only without a running engine.
    static CrossPromotionSdk* Instance();

    void Awake() override;
    void OnDestroy() override;

private:
    inline static engine::Handle<CrossPromotionSdk> s_Instance;
};
