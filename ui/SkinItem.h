#pragma once
// One cell of the skin panel's grid, and the rules of the six colour skins 0 to 5:
// skin 0 is always available, 1 to 5 are unlocked under "myskin_" + id.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

class SkinPanel;

class SkinItem : public engine::Component {
public:
    static constexpr const char* kUnlockKeyPrefix = "myskin_";
    static constexpr const char* kSelectKey = "myskin_select";
    static constexpr int skinTotalAmount = 5;
    static constexpr const char* kLockedToast = "Please Unlock this!";

    engine::Handle<engine::Image> iconImage;
    std::vector<std::shared_ptr<engine::Sprite>> iconSprs;  // one per skin id
    // Used where a skin has no icon picture: the cell shows the skin's colour.
    std::vector<engine::Color> iconColors;
    engine::Handle<engine::GameObject> selObj;
    engine::Handle<engine::Button> greyBtn;
    engine::Handle<engine::Button> useBtn;
    engine::Handle<SkinPanel> parentPanel;
    int skinID = 0;

    static bool IsUnlockSkin(int id);
    static void UnlockSkin(int id);
    static bool IsChooseSkin(int id);
    // A locked id among 1 to 5, drawn uniformly, or -1 when all are unlocked.
    static int GetUnlockSkinID();

    // Wires the lock cover and the use control; the scene data calls it once.
    void BindButtons();
    void SetSkinIdx(int id);

private:
    void OnClickLocked();
    void OnClickUse();
};
