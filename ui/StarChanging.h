#pragma once
// The rating panel's row of five stars: the grade touched last lights the stars up to
// it and makes the OK control usable; hiding the row clears it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class StarChanging : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> Stars;  // the lit pictures, grades 1 to 5
    engine::Handle<engine::Button> OKBtn;
    int Grade = 0;

    void ChangeStar(int grade);
    void OnDisable() override;
};
