#pragma once
// A sound switch: flips a persisted setting and mutes or unmutes the mixer group whose
// exposed volume parameter has the same name.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace engine {
class Image;
}

class UISettings : public engine::Component {
public:
    static constexpr float kOnDecibels = 0;
    static constexpr float kOffDecibels = -80;

    engine::Handle<engine::Image> targetImage;
    engine::Color activeColor = engine::Color::White();
    engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1};
    // Both the persisted key and the mixer's exposed parameter.
    std::string settingName;
    bool isActive = true;

    void Start() override;
    // The control's action.
    void SetSettings();

private:
    void Apply();
};
