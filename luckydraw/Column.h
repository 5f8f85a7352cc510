#pragma once
// One reel of the slot machine. A spin builds a strip of symbols above the reel's
// window and slides it down, so that the result symbol comes to rest in the window:
// 15, 18 or 21 symbols from the left reel to the right, one every tenth of a second,
// the last before the result never equal to it. At most five symbol images per reel,
// the oldest reused.
#include <deque>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

class SlotMachine;

class Column : public engine::Component {
public:
    static constexpr const char* kResultName = "resultItem";
    static constexpr int kPoolSize = 5;
    static constexpr int kBaseItems = 15;
    static constexpr int kItemsPerReel = 3;

    // Set by the scene.
    int id = 0;
    engine::Handle<engine::Image> cloneImage;
    engine::Handle<SlotMachine> machine;

    float delayBetweenTwoSpawn = 0.1f;
    float offsetX = 0.75f;
    float offsetY = 160;
    int itemNum = 0;
    std::deque<engine::Handle<engine::GameObject>> imagePoolList;
    int resultIconIndex = 0;
    engine::Handle<engine::GameObject> currentItem;
    bool isReady = true;

    // The reel at rest showing its last result (a random symbol before the first spin).
    void ResetGame();
    // Removes the symbol images.
    void ResetItem();
    void SetResult(int index) { resultIconIndex = index; }
    void Spin();
    std::shared_ptr<engine::Sprite> GetRandomSpr() const;
    // A random symbol other than `hideindex`.
    std::shared_ptr<engine::Sprite> GetRandomSpr(int hideindex) const;
    std::shared_ptr<engine::Sprite> GetResultSpr() const;
    // A symbol image: a new one while fewer than five, else the oldest moved to the end.
    engine::GameObject& GetNewImage();
    // The symbol index an image shows; -1 for none.
    int SymbolOf(const engine::GameObject& item) const;

private:
    engine::GameObject& Place(const std::shared_ptr<engine::Sprite>& sprite, float height);
    engine::Routine SpinRoutine();
    int SymbolCount() const;
};
