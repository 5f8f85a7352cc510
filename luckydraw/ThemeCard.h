#pragma once
// One scratch card in the list (and the header of the open card): its theme's art and
// main icon, and its face, a money or coin value.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class ThemeCard : public engine::Component {
public:
    static constexpr const char* kThemeArtPrefix = "Card";

    int cardIndex = -1;
    int rewardID = -1;
    int faceID = 0;
    int iconID = 0;
    int themeID = 0;

    // Set by the scene. digitObj shows the face value in its text.
    engine::Handle<engine::GameObject> digitObj;
    engine::Handle<engine::GameObject> moneyIcon;
    engine::Handle<engine::GameObject> coinIcon;
    engine::Handle<engine::Image> cardImage;
    engine::Handle<engine::Image> iconImage;

    // Shows card `rewardIndex` of today's deal.
    void UpdateInfo(int rewardIndex);
    void UpdateFace();
    void UpdateIcon();
    void UpdateTheme();
    void SetRewardID(int id, int faceid, int iconid);
};
