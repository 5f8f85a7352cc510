#pragma once
// The short praise line shown when a gate opens.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

class UIMessages : public engine::Component {
public:
    inline static engine::Handle<UIMessages> instance;

    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::Text> messageText;

    void Awake() override;
    void OnDestroy() override;
    void ShowMessage(const std::string& message);
};
