#pragma once
// Colours the vehicle with the chosen skin; the choice is kept under "myskin_select".
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace engine {
class Material;
}

class PlayerSkin : public engine::Component {
public:
    static constexpr const char* kSkinSelectKey = "myskin_select";

    std::shared_ptr<engine::Material> playerMat;
    std::vector<engine::Color> colorList;  // one per skin id
    std::vector<std::string> skinList;     // the skins' names, by id

    void Start() override;
    void SetSkin(int id);

private:
    void ApplyColour(int id);
};
