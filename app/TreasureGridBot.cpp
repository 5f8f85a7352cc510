/*
 * Decides the autoplay bot's next move around the treasure grid from the state of the game, which
 * it only reads. Nothing is remembered between calls: TreasureGridTap names one widget at a time,
 * and the next call judges the grid afresh.
 */
#include "app/TreasureGridBot.h"

#include "ads/AdsHelper.h"
#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "economy/OpenBoxCtrl.h"
#include "economy/TreasureItem.h"
#include "gameplay/LevelGenerator.h"
#include "gameplay/PropSpawner.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "scenes/TreasureGridPanel.h"

namespace app {

namespace {

bool Shown(const engine::Handle<engine::Button>& button) { return button && button->gameObject().activeInHierarchy(); }

}  // namespace

std::optional<std::string> TreasureGridTap(const OpenBoxCtrl* grid) {
    if (!grid || !grid->gameObject().activeInHierarchy()) return std::nullopt;
    if (grid->isClose) return std::string();
    if (grid->rewardGetAmount > 0) {
        // Boxes do not open while the shuffle runs.
        if (grid->bMove) return std::string();
        // The first closed box in list order is taken. With keys left but no box to open, the
        // answer is to wait.
        for (size_t i = 0; i < grid->treasureItemList.size(); ++i) {
            const auto& item = grid->treasureItemList[i];
            if (item && !item->isOpen && item->gameObject().activeInHierarchy()) {
                return scenes::TreasureBoxName(static_cast<int>(i));
            }
        }
        return std::string();
    }
    if (Shown(grid->watchAdBtn)) {
        const AdsManager* ads = AdsManager::instance();
        if (ads && ads->isInterstitialValid(AdsHelper::INTERSTITIAL_UNIT)) return scenes::kBoxWatchAdButtonName;
        // With no advert ready and no button to decline, control falls through to OK.
        if (Shown(grid->thankBtn)) return scenes::kBoxThanksButtonName;
    }
    if (Shown(grid->okBtn)) return scenes::kBoxOkButtonName;
    // The buttons come 0.5 s after the last box.
    return std::string();
}

// Both ends are exclusive. nearestZ starts at toZ and shrinks with each find: from 10 to 50, with
// keys at 60, 40 and 25, the first is refused, 40 is taken and 25 replaces it.
std::optional<float> KeyAheadX(const GameManager& game, float fromZ, float toZ) {
    if (!game.levelGenerator) return std::nullopt;
    std::optional<float> nearestX;
    float nearestZ = toZ;
    for (const auto& piece : game.levelGenerator->levelPlatformList) {
        const auto* spawner = piece ? piece->GetComponent<PropSpawner>() : nullptr;
        if (!spawner || !spawner->keyItemObj || !spawner->keyItemObj->activeInHierarchy()) continue;
        const engine::Vector3 key = spawner->keyItemObj->transform().position();
        if (key.z > fromZ && key.z < nearestZ) {
            nearestZ = key.z;
            nearestX = key.x;
        }
    }
    return nearestX;
}

}  // namespace app
