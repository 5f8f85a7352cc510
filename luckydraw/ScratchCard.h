#pragma once
// The open scratch card: nine cells of symbols (one of them the prize, with the row's
// value) under the scratch mask. It is paid once: when the mask is cleared past three
// quarters, or when the player closes it after starting to scratch.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace engine

class ScratchMask;

class ScratchCard : public engine::Component {
public:
    static constexpr int kCellCount = 9;
    // More than this many cleared texels means the player started the card.
    static constexpr int kStartedPixels = 10;
    static constexpr float kPrizeScale = 1.3f;
    static constexpr float kPrizeRaise = 34;
    static constexpr const char* kStatPlay = "ggk_play";

    // Set by the scene.
    engine::Handle<engine::Image> maskImage;
    std::shared_ptr<engine::Sprite> coinSpr;
    std::shared_ptr<engine::Sprite> moneySpr;
    // [1] for the corner cells, [0] for the others.
    std::vector<std::shared_ptr<engine::Sprite>> iconEffectSpr;
    engine::Template cloneRewardBG;
    std::vector<engine::Handle<engine::Image>> itemImages;
    engine::Handle<ScratchMask> scratchMask;

    int rewardID = -1;
    int cardIndex = -1;
    bool rewardCollected = false;
    engine::Handle<engine::GameObject> rewardBGEffect;

    // Lays the grid (entries: 0 or less the prize cell, else an icon id) for a card.
    void SetRewards(const std::vector<int>& iconList, int rewardID, int cardid);
    void CreateRewardBG(engine::Transform& root, int index);
    // Pays the card; later calls do nothing.
    void ShowRewards();
    // Started and not paid yet.
    bool IsDoing() const;
    void FastDoing() { ShowRewards(); }
};
