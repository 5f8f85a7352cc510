#pragma once
// One skin of the score shop in its grid: the skin's icon, its price and a lock cover
// while it is not bought. Its control selects a bought skin or buys a locked one for
// the stored score.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class SkinData;

class SkinHolder : public engine::Component {
public:
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::GameObject> locker;
    engine::Handle<engine::Button> button;  // the holder's control

    void Start() override;
    void SetSkin(std::shared_ptr<SkinData> skin);
    // Logs when the holder has no skin.
    std::shared_ptr<SkinData> GetSkin() const;
    void SelectSkin();
    void BuySkin();
    // The control: select when bought, else buy.
    void OnClick();

private:
    std::shared_ptr<SkinData> skin_;
};
