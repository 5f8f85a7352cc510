#include "app/TreasureGridBot.h"

#include "ads/AdsHelper.h"
#include "ads/AdsManager.h"
#include "economy/OpenBoxCtrl.h"
#include "economy/TreasureItem.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "scenes/TreasureGridPanel.h"

namespace app {

namespace {

bool Shown(const engine::Handle<engine::Button>& button) {
    return button && button->gameObject().activeInHierarchy();
}

}  // namespace

std::optional<std::string> TreasureGridTap(const OpenBoxCtrl* grid) {
    if (!grid || !grid->gameObject().activeInHierarchy()) return std::nullopt;
    if (grid->isClose) return std::string();
    if (grid->rewardGetAmount > 0) {
        // Boxes do not open while the shuffle runs.
        if (grid->bMove) return std::string();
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
        if (Shown(grid->thankBtn)) return scenes::kBoxThanksButtonName;
    }
    if (Shown(grid->okBtn)) return scenes::kBoxOkButtonName;
    // The buttons come 0.5 s after the last box.
    return std::string();
}

}  // namespace app
