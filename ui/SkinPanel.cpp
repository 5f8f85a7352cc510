/*
 * Fills the grid of colour skins and unlocks a random one after a video. UpdateUI orders the ids
 * and hands them to the cells; OnUnlockSkin asks AdCtrl for the video, whose callback reaches
 * OnVideoWatched. The unlocked state lives in Prefs behind SkinItem, so the cells are only views
 * of it.
 */
#include "ui/SkinPanel.h"

#include "ads/AdCtrl.h"
#include "gameplay/SoundManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "ui/SkinItem.h"

void SkinPanel::BindButtons() {
    const engine::Handle<SkinPanel> self(this);
    if (unlockBtn)
        unlockBtn->onClick.AddListener([self] {
            if (self) self->OnUnlockSkin();
        });
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (self) self->OnClosePanel();
        });
}

void SkinPanel::UpdateUI() {
    std::vector<int> order;
    // Two passes put the unlocked ids in front: with 0 and 3 unlocked the order is 0, 3, 1, 2, 4,
    // 5.
    for (const bool unlocked : {true, false}) {
        for (int id = 0; id < kSkinCount; ++id) {
            if (SkinItem::IsUnlockSkin(id) == unlocked) order.push_back(id);
        }
    }
    // Only missing cells are cloned; later calls reuse the existing ones and just give them new
    // ids.
    while (skinItemList.size() < order.size() && cloneItem && gridTrans) {
        SkinItem& item = cloneItem(gridTrans->transform());
        item.parentPanel = this;
        item.gameObject().SetActive(true);
        skinItemList.emplace_back(&item);
    }
    for (size_t i = 0; i < order.size() && i < skinItemList.size(); ++i) {
        if (skinItemList[i]) skinItemList[i]->SetSkinIdx(order[i]);
    }
    // Locked ids stand at the end, so the last one alone tells whether any is left. The list is
    // never empty, as each id lands in one of the passes.
    const bool anyLocked = !SkinItem::IsUnlockSkin(order.back());
    if (unlockBtn) unlockBtn->gameObject().SetActive(anyLocked);
}

void SkinPanel::OnUnlockSkin() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBtnClick();
    const engine::Handle<SkinPanel> self(this);
    if (AdCtrl::instance)
        AdCtrl::instance->ShowContinueAds([self] {
            if (self) self->OnVideoWatched();
        });
}

void SkinPanel::OnVideoWatched() {
    std::vector<int> locked;
    for (int id = 0; id < kSkinCount; ++id) {
        if (!SkinItem::IsUnlockSkin(id)) locked.push_back(id);
    }
    if (!locked.empty()) {
        const int id = locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
        SkinItem::UnlockSkin(id);
        // Only the cell showing this id is redrawn; it keeps its place in the grid until UpdateUI
        // sorts again.
        for (const auto& item : skinItemList) {
            if (item && item->skinID == id) item->SetSkinIdx(id);
        }
    }
    // The result is -1 when nothing is locked and at least 1 otherwise, so the control disappears
    // with the last unlock.
    if (unlockBtn) unlockBtn->gameObject().SetActive(SkinItem::GetUnlockSkinID() > 0);
}

void SkinPanel::OnUseSkin() {
    for (const auto& item : skinItemList) {
        if (item) item->SetSkinIdx(item->skinID);
    }
}

void SkinPanel::OnClosePanel() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBtnClick();
    gameObject().SetActive(false);
}
