#pragma once
// The skin panel: a grid of the six skins, unlocked ones first, to choose from, and a
// control that unlocks a random locked skin for a rewarded video.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

class SkinItem;

class SkinPanel : public engine::Component {
public:
    static constexpr int kSkinCount = 6;

    // Builds one more cell under the grid (the scene's cell template).
    std::function<SkinItem&(engine::Transform& grid)> cloneItem;
    engine::Handle<engine::Button> unlockBtn;
    engine::Handle<engine::Button> closeBtn;
    engine::Handle<engine::GameObject> gridTrans;
    std::vector<engine::Handle<SkinItem>> skinItemList;

    void BindButtons();
    // Rebuilds the grid: unlocked skins first, then locked ones, each in id order.
    void UpdateUI();
    void OnUnlockSkin();
    // Refreshes every cell (after a choice).
    void OnUseSkin();
    void OnClosePanel();

private:
    void OnVideoWatched();
};
