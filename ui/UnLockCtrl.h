#pragma once
// The unlock panel: shows a newly unlocked power-up or skin while the vehicle waits,
// and lets it drive on when closed.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

class UnLockCtrl : public engine::Component {
public:
    // The render layer of the display models.
    static constexpr int kModelLayer = 8;
    static constexpr const char* kItemText = "new powerup";
    static constexpr const char* kSkinText = "new skin";

    // The power-up unlocked most recently and not yet placed on the road; -1 for none.
    inline static int lastUnlockItemID = -1;

    engine::Handle<engine::Button> closeBtn;
    std::vector<engine::Template> UnlockItemObjList;  // display models of power-ups 1 to 5
    engine::Handle<engine::GameObject> modelRoot;
    engine::Handle<engine::GameObject> itemPart;
    engine::Handle<engine::GameObject> skinPart;
    engine::Handle<engine::Image> skinImage;
    std::vector<std::shared_ptr<engine::Sprite>> skinSprList;  // skins 1 to 5
    // Where a skin has no picture the image shows its colour (skins 0 to 5).
    std::vector<engine::Color> skinColors;
    engine::Handle<engine::Text> lockText;
    engine::Handle<engine::GameObject> fakeItemObj;

    void BindButtons();
    void UnlockItem(int itemID);
    void UnlockSkin(int skinID);
    // The close control: hides the panel and lets the vehicle drive on.
    void OnCloseView();

private:
    void DestroyModel();
};
