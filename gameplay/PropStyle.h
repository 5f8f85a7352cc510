#pragma once
// One prop style of the road parts: its type name, the prop templates and the formation
// templates whose child transforms mark where props go.
#include <string>
#include <vector>

#include "platform/engine/Template.h"

class PropStyle {
public:
    static constexpr const char* kSmallProps = "Small Props";
    static constexpr const char* kFallingProps = "Falling Props";
    static constexpr const char* kDrones = "Drones";

    std::string propType;
    std::vector<engine::Template> props;
    std::vector<engine::Template> spawnForm;
};
