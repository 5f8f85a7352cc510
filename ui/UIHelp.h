#pragma once
// Fits a panel laid out for the 1080 x 1920 reference screen into a smaller one: on
// start it scales itself uniformly to the width (or else the height) of the panel two
// levels up, when that is smaller than the reference.
#include "platform/engine/Component.h"

class UIHelp : public engine::Component {
public:
    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;

    void Start() override;
};
