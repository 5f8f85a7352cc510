/*
 * Builds the score shop's grid from the loaded skins and applies the choice kept in Prefs. Awake
 * gives the skins their copies of the holder template; SelectSkin, reached from there and from a
 * clicked SkinHolder, sets the vehicle texture, moves the mark and stores the name that IsSelected
 * compares on the next start.
 */
#include "ui/ShopManager.h"

#include <string>

#include "gameplay/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Text.h"
#include "ui/MenuFlow.h"
#include "ui/SkinData.h"
#include "ui/SkinHolder.h"

void ShopManager::Awake() {
    instance = this;
    skins = SkinData::LoadAll();
    if (!holder.valid() || !skinPanel) return;
    for (const auto& skin : skins) {
        engine::GameObject& object = gameObject().engine().Instantiate(holder, &skinPanel->transform());
        auto* made = object.GetComponentInChildren<SkinHolder>(true);
        if (!made) continue;
        made->SetSkin(skin);
        holders.emplace_back(made);
        // Puts the stored choice back in force; a stored name that matches no loaded skin leaves
        // texture and mark as they were.
        if (IsSelected(*skin)) SelectSkin(*made);
    }
    UpdateMoneyText();
}

bool ShopManager::IsSelected(const SkinData& skin) {
    return engine::Prefs::GetString(kSelectedSkinKey, kDefaultSkin) == skin.name;
}

void ShopManager::SelectSkin(SkinHolder& chosen) {
    const std::shared_ptr<SkinData> skin = chosen.GetSkin();
    if (!skin) return;
    if (playerMat) playerMat->SetMainTexture(skin->skinTexture);
    if (selector) {
        // One mark serves the whole grid: the new parent takes it off the former holder, and the
        // zero position centres it on this one's origin.
        selector->transform().SetParent(&chosen.transform(), false);
        selector->transform().SetLocalPosition({0, 0, 0});
        selector->SetActive(true);
    }
    engine::Prefs::SetString(kSelectedSkinKey, skin->name);
}

void ShopManager::UpdateMoneyText() {
    if (shopMoneyText) shopMoneyText->text = std::to_string(engine::Prefs::GetInt(MenuFlow::kScoreKey, 0));
}

void ShopManager::ShowShop() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBtnClick();
    UpdateMoneyText();
    if (shopPanel) shopPanel->SetActive(true);
}

void ShopManager::HideShop() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBtnClick();
    if (shopPanel) shopPanel->SetActive(false);
}
