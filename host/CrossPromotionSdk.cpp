#include "host/CrossPromotionSdk.h"

#include "platform/engine/Engine.h"

CrossPromotionSdk* CrossPromotionSdk::Instance() {
    if (!s_Instance.valid()) {
        engine::Engine* running = engine::Engine::CurrentOrNull();
        if (!running) return nullptr;
        engine::GameObject& object = running->CreateObject(kObjectName);
        object.MarkSurvivesSceneLoad();
        object.AddComponent<CrossPromotionSdk>();
    }
    return s_Instance.get();
}

void CrossPromotionSdk::Awake() {
    if (!s_Instance.valid()) s_Instance = this;
}

void CrossPromotionSdk::OnDestroy() {
    if (s_Instance.get() == this) s_Instance = nullptr;
}
