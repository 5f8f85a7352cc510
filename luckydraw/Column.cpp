/*
 * Runs one reel: Spin starts a routine that places symbols at rising heights while it moves the
 * whole reel down, until the result placed last reaches the window. SetResult has to be called
 * before the strip nears its end, because both the last filler and the result read that index.
 * Sprites come from the slot machine's list, images from a small pool that is reused in order.
 */
#include "luckydraw/Column.h"

#include <algorithm>

#include "luckydraw/SlotMachine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"

int Column::SymbolCount() const { return machine.valid() ? static_cast<int>(machine->itemSprs.size()) : 0; }

std::shared_ptr<engine::Sprite> Column::GetRandomSpr() const {
    const int count = SymbolCount();
    return count > 0 ? machine->itemSprs[static_cast<size_t>(engine::Random::Range(0, count))] : nullptr;
}

std::shared_ptr<engine::Sprite> Column::GetRandomSpr(int hideindex) const {
    const int count = SymbolCount();
    if (count < 2) return GetRandomSpr();
    // An offset of 1 to count - 1 cannot lead back to the hidden symbol: with 5 symbols and
    // hideindex 3 the offsets 1 to 4 give 4, 0, 1 and 2.
    const int index = (hideindex + engine::Random::Range(1, count)) % count;
    return machine->itemSprs[static_cast<size_t>((index + count) % count)];
}

std::shared_ptr<engine::Sprite> Column::GetResultSpr() const {
    const int count = SymbolCount();
    if (resultIconIndex < 0 || resultIconIndex >= count) return GetRandomSpr();
    return machine->itemSprs[static_cast<size_t>(resultIconIndex)];
}

int Column::SymbolOf(const engine::GameObject& item) const {
    const auto* image = item.GetComponent<engine::Image>();
    if (!image || !machine.valid()) return -1;
    const auto& sprites = machine->itemSprs;
    const auto found = std::find(sprites.begin(), sprites.end(), image->sprite);
    return found == sprites.end() ? -1 : static_cast<int>(found - sprites.begin());
}

void Column::ResetItem() {
    for (engine::Handle<engine::GameObject>& item : imagePoolList) {
        if (item.valid()) gameObject().engine().Destroy(*item);
    }
    imagePoolList.clear();
}

void Column::ResetGame() {
    // The sprite is taken before ResetItem destroys the image that shows it.
    std::shared_ptr<engine::Sprite> shown;
    if (currentItem.valid()) {
        if (const auto* image = currentItem->GetComponent<engine::Image>()) shown = image->sprite;
    }
    currentItem = nullptr;
    ResetItem();
    transform().SetLocalPosition({0, 0, 0});
    // Kept as the shown result, so every later reset shows it again.
    currentItem = &Place(shown ? shown : GetRandomSpr(), 0);
}

engine::GameObject& Column::GetNewImage() {
    // At the default spacing and delay, a symbol placed on time appears 160 above the window, when
    // the oldest of the five is already 640 below it and can be moved unseen.
    if (static_cast<int>(imagePoolList.size()) >= kPoolSize && imagePoolList.front().valid()) {
        engine::Handle<engine::GameObject> oldest = imagePoolList.front();
        imagePoolList.pop_front();
        imagePoolList.push_back(oldest);
        return *oldest;
    }
    engine::Engine& engine = gameObject().engine();
    engine::GameObject& item = engine.CreateObject("Symbol", &transform());
    auto& rect = item.AddComponent<engine::RectTransform>();
    const auto* clone = cloneImage.get();
    rect.SetSizeDelta(clone && clone->rectTransform() ? clone->rectTransform()->sizeDelta()
                                                      : engine::Vector2{140, 140});
    auto& image = item.AddComponent<engine::Image>();
    image.raycastTarget = false;
    if (clone) image.color = clone->color;
    imagePoolList.emplace_back(&item);
    return item;
}

engine::GameObject& Column::Place(const std::shared_ptr<engine::Sprite>& sprite, float height) {
    engine::GameObject& item = GetNewImage();
    // A reused image may still carry the result's name from an earlier spin.
    item.name = "Symbol";
    item.SetActive(true);
    if (auto* image = item.GetComponent<engine::Image>()) image->sprite = sprite;
    item.transform().SetLocalPosition({0, height, 0});
    return item;
}

void Column::Spin() {
    transform().SetLocalPosition({0, 0, 0});
    itemNum = kBaseItems + kItemsPerReel * id;
    isReady = false;
    StartRoutine(SpinRoutine());
}

engine::Routine Column::SpinRoutine() {
    const double start = engine::Time::time();
    // One step more than itemNum, to match the result's height. With 15 items the reel travels 16
    // * 160 = 2560 in 1.6 seconds, which brings the result to 0.
    const int n = itemNum + 1;
    const double duration = delayBetweenTwoSpawn * n;
    int placed = 0;
    bool resultPlaced = false;
    auto placeResult = [this, &resultPlaced] {
        engine::GameObject& result = Place(GetResultSpr(), offsetY * static_cast<float>(itemNum + 1));
        result.name = kResultName;
        currentItem = &result;
        resultPlaced = true;
    };
    for (;;) {
        const double t = engine::Time::time() - start;
        // The strip builder: a symbol every tenth of a second, the result last.
        while (placed < itemNum - 1 && t > delayBetweenTwoSpawn * placed) {
            // With 15 items the fillers are 0 to 13, and 13 is the one drawn to differ from the
            // result.
            const bool last = placed == itemNum - 2;
            Place(last ? GetRandomSpr(resultIconIndex) : GetRandomSpr(), offsetY * static_cast<float>(placed + 1));
            ++placed;
        }
        if (!resultPlaced && t > delayBetweenTwoSpawn * itemNum) placeResult();
        // The strip mover: down at a steady speed until the result sits in the window.
        const double progress = std::min(1.0, t / duration);
        // Progress is capped at 1, so a late frame cannot carry the reel past the result.
        transform().SetLocalPosition({0, static_cast<float>(-offsetY * n * progress), 0});
        if (t >= duration) break;
        co_await engine::NextFrame();
    }
    // Whatever way the loop ended, a result is in place before the reel reports ready.
    if (!resultPlaced) placeResult();
    isReady = true;
    // When the reels start together, the highest id has the longest strip and stops last, so it
    // alone asks for the check.
    if (id == SlotMachine::kReelCount - 1 && machine.valid()) machine->CheckResult();
}
